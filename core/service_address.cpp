// ServiceAddress: a service's scheme, host and optional port, the one form --base takes, and where an address stands against it.
#include "service_address.h"

#include "mirror_path.h"

namespace {

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsHexOrColon(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

}  // namespace

std::optional<ServiceAddress> ParseServiceAddress(std::string_view text) {
  while (!text.empty() && text.back() == '/') text.remove_suffix(1);
  const std::size_t colon = text.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string scheme = FoldCase(text.substr(0, colon));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::string_view authority = text.substr(colon + 3);
  std::size_t hostEnd = 0;
  if (authority.starts_with('[')) {
    hostEnd = authority.find(']');
    // A missing "]" or an empty pair "[]" is no host.
    if (hostEnd == std::string_view::npos || hostEnd == 1) return std::nullopt;
    for (std::size_t i = 1; i < hostEnd; ++i)
      if (!IsHexOrColon(authority[i])) return std::nullopt;
    // Steps past the "]", so that in both branches hostEnd is the index just after the host.
    ++hostEnd;
  } else {
    while (hostEnd < authority.size() && IsHostCharacter(authority[hostEnd])) ++hostEnd;
    const std::string_view host = authority.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
      return std::nullopt;
  }
  // Whatever stopped the host scan must be the colon of a port, which is how a path, a query or a
  // user is turned away.
  if (hostEnd < authority.size()) {
    const std::string_view port = authority.substr(hostEnd + 1);
    // At most five digits keep value at 99999 or below, so it cannot overflow before the range
    // check; "00080" passes as 80.
    if (authority[hostEnd] != ':' || port.empty() || port.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (const char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
  }
  ServiceAddress address;
  address.scheme = scheme;
  // The host keeps the case it was typed in here; comparisons go through hostKey instead.
  address.base = scheme + "://" + std::string(authority);
  address.hostKey = HostKey(scheme, authority);
  return address;
}

std::optional<std::string> ParseImageBase(std::string_view text) {
  while (!text.empty() && text.back() == '/') text.remove_suffix(1);
  const std::size_t pathAt = PathStartOf(text);
  const std::string_view path = pathAt == std::string_view::npos ? std::string_view() : text.substr(pathAt);
  // Without a path pathAt is npos, and the whole text is parsed as the service.
  const std::optional<ServiceAddress> service = ParseServiceAddress(text.substr(0, pathAt));
  if (!service) return std::nullopt;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    const auto hex = [](char h) { return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'); };
    // Both digits must lie inside the path: a trailing "%4" falls through to the plain check and
    // is refused.
    if (c == '%' && i + 2 < path.size() && hex(path[i + 1]) && hex(path[i + 2])) {
      i += 2;
      continue;
    }
    if (!plain) return std::nullopt;
  }
  return service->base + std::string(path);
}

bool IsOnService(std::string_view address, const ServiceAddress& service) {
  const AddressParts parts = SplitAddress(address);
  if (!parts.hasAuthority) return false;
  // "//host/..." takes the scheme of the page, which is on the service: its default port is the service's.
  const std::string scheme = parts.scheme.empty() ? service.scheme : FoldCase(parts.scheme);
  return (scheme == "http" || scheme == "https") && HostKey(scheme, parts.authority) == service.hostKey;
}
