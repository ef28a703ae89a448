// Web addresses in the one form the crawl compares, fetches and records, and the rules every address shares.
#include "web_address.h"

#include "percent_escape.h"
#include "text_toolkit.h"

namespace {

bool IsOutsideAscii(unsigned char c) { return c <= 0x20 || c >= 0x7F; }
// What a browser escapes in a link's path and in its query: the crawl asks for and records what a browser would.
bool IsEscapedInPath(unsigned char c) {
  return IsOutsideAscii(c) || c == '"' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}';
}
bool IsEscapedInQuery(unsigned char c) {
  return IsOutsideAscii(c) || c == '"' || c == '<' || c == '>' || c == '`' || c == '\'';
}
// What RFC 3986 never lets stand in an address: an image's request escapes it wherever it stands.
bool IsEscapedInRequest(unsigned char c) {
  return IsOutsideAscii(c) || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
         c == '|' || c == '}';
}
bool IsUnreservedOrSlash(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// The text with each byte that escaped() names as %XX; with upperEscapes, the escapes already
// there get upper-case digits.
template <typename Escaped>
std::string PercentEscaped(std::string_view text, Escaped escaped, bool upperEscapes) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (upperEscapes && EscapedByteAt(text, i) >= 0) {
      out += '%';
      out += AsciiUpper(text[i + 1]);
      out += AsciiUpper(text[i + 2]);
      i += 2;
    } else if (escaped(c)) {
      AppendPercentEscape(c, out);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A link's path or query in the crawl's form.
std::string Encode(std::string_view text, bool query) {
  return query ? PercentEscaped(text, IsEscapedInQuery, true) : PercentEscaped(text, IsEscapedInPath, true);
}

// The port both forms keep: leading zeros gone; empty for the scheme's own port and for an empty
// one (RFC 3986, 6.2.3). digits are digits alone.
std::string_view PortBeyondDefault(std::string_view lowerScheme, std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const std::string_view own = lowerScheme == "http" ? "80" : lowerScheme == "https" ? "443" : "";
  return digits == own ? std::string_view() : digits;
}

bool AllDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// host[:port], no user information; the host lower case, the port without the scheme's default.
bool ParseAuthority(std::string_view authority, const std::string& scheme, WebAddress& out) {
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority, port;
  if (authority.starts_with("[")) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(":")) return false;
    if (!after.empty()) port = after.substr(1);
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  // No name of a host is dots alone; as a folder of the download, ".." would be outside it.
  if (host.find_first_not_of('.') == std::string_view::npos) return false;
  const bool bracketed = host.starts_with("[");  // only an IPv6 address holds ":"
  out.host.clear();
  for (const char c : host) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '%' || c == '/' || c == '?' || c == '#' || c == '\\' || c == '<' || c == '>' ||
        c == '^' || c == '|' || c == '"' || (c == ':' && !bracketed))
      return false;
    out.host += AsciiLower(c);
  }
  if (!AllDigits(port)) return false;
  port = PortBeyondDefault(scheme, port);
  if (port.size() > 5 || (!port.empty() && std::stoul(std::string(port)) > 65535)) return false;
  out.port = port;
  return true;
}

// What a browser does to a link before reading it.
std::string CleanLink(std::string_view link) {
  while (!link.empty() && static_cast<unsigned char>(link.front()) <= 0x20) link.remove_prefix(1);
  while (!link.empty() && static_cast<unsigned char>(link.back()) <= 0x20) link.remove_suffix(1);
  std::string out;
  for (const char c : link) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    out += c == '\\' ? '/' : c;
  }
  if (const std::size_t hash = out.find('#'); hash != std::string::npos) out.resize(hash);
  return out;
}

// The scheme of a link (lower case), or empty when it starts with none.
std::string SchemeOf(std::string_view link) {
  if (link.empty() || !IsAsciiAlpha(link[0])) return "";
  for (std::size_t i = 1; i < link.size(); ++i) {
    const char c = link[i];
    if (c == ':') {
      return AsciiLowered(link.substr(0, i));
    }
    if (!IsSchemeCharacter(c)) return "";
  }
  return "";
}

void SetPathAndQuery(std::string_view rest, WebAddress& out) {
  const std::size_t question = rest.find('?');
  const std::string_view path = rest.substr(0, question);
  out.path = RemoveDotSegments(Encode(path.empty() ? "/" : path, false), true);
  if (question == std::string_view::npos) out.query.reset();
  else out.query = Encode(rest.substr(question + 1), true);
}

// "//authority/path?query" (the scheme already known) into out.
bool ParseFromAuthority(std::string_view rest, const std::string& scheme, WebAddress& out) {
  while (rest.starts_with("/")) rest.remove_prefix(1);
  const std::size_t end = rest.find_first_of("/?");
  out.scheme = scheme;
  if (!ParseAuthority(rest.substr(0, end), scheme, out)) return false;
  SetPathAndQuery(end == std::string_view::npos ? std::string_view() : rest.substr(end), out);
  return true;
}

}  // namespace

std::string WebAddress::PathAndQuery() const { return query ? path + "?" + *query : path; }

std::optional<WebAddress> ParseWebAddress(std::string_view text) {
  const std::string link = CleanLink(text);
  const std::string scheme = SchemeOf(link);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  WebAddress out;
  if (!ParseFromAuthority(std::string_view(link).substr(scheme.size() + 1), scheme, out)) return std::nullopt;
  return out;
}

std::optional<WebAddress> ResolveWebAddress(const WebAddress& base, std::string_view written) {
  const std::string link = CleanLink(written);
  const std::string scheme = SchemeOf(link);
  std::string_view rest = link;
  if (!scheme.empty()) {
    if (scheme != "http" && scheme != "https") return std::nullopt;
    rest.remove_prefix(scheme.size() + 1);
    // "http:page" on an http page is relative; on another scheme it names a host.
    if (scheme != base.scheme || rest.starts_with("/")) {
      WebAddress out;
      if (!ParseFromAuthority(rest, scheme, out)) return std::nullopt;
      return out;
    }
  } else if (rest.starts_with("//")) {
    WebAddress out;
    if (!ParseFromAuthority(rest, base.scheme, out)) return std::nullopt;
    return out;
  }
  WebAddress out = base;
  if (rest.empty()) return out;
  if (rest.starts_with("?")) {
    out.query = Encode(rest.substr(1), true);
    return out;
  }
  if (rest.starts_with("/")) {
    SetPathAndQuery(rest, out);
    return out;
  }
  const std::string folder = base.path.substr(0, base.path.rfind('/') + 1);
  SetPathAndQuery(folder + std::string(rest), out);
  return out;
}

std::string RemoveDotSegments(std::string_view path, bool escapedDots) {
  const auto isDot = [&](std::string_view s) { return s == "." || (escapedDots && s == "%2E"); };
  const auto isDoubleDot = [&](std::string_view s) {
    return s == ".." || (escapedDots && (s == ".%2E" || s == "%2E." || s == "%2E%2E"));
  };
  std::string out;
  std::size_t at = 1;
  for (;;) {
    const std::size_t slash = path.find('/', at);
    const bool last = slash == std::string_view::npos;
    const std::string_view segment = path.substr(at, last ? std::string_view::npos : slash - at);
    const bool doubleDot = isDoubleDot(segment);
    if (doubleDot) out.resize(out.empty() ? 0 : out.rfind('/'));
    if (doubleDot || isDot(segment)) {
      if (last) out += '/';  // "/a/.." and "/a/." name the folder
    } else {
      (out += '/') += segment;
    }
    if (last) break;
    at = slash + 1;
  }
  return out.empty() ? "/" : out;
}

std::string HostKey(std::string_view scheme, std::string_view hostAndPort) {
  const std::size_t colon = hostAndPort.rfind(':');
  // An IPv6 address's own colons are inside its brackets.
  if (colon == std::string_view::npos || hostAndPort.find(']', colon) != std::string_view::npos) return AsciiLowered(hostAndPort);
  const std::string_view port = hostAndPort.substr(colon + 1);
  if (!AllDigits(port)) return AsciiLowered(hostAndPort);
  std::string key = AsciiLowered(hostAndPort.substr(0, colon));
  const std::string_view beyond = PortBeyondDefault(AsciiLowered(scheme), port);
  if (!beyond.empty()) (key += ':') += beyond;
  return key;
}

std::string HostKeyOf(std::string_view address) {
  const AddressParts parts = SplitAddress(address);
  return parts.hasAuthority ? HostKey(parts.scheme, parts.authority) : std::string();
}

std::string AddressKey(std::string_view address) {
  const AddressParts parts = SplitAddress(address);
  if (!parts.hasAuthority) return std::string(address);
  return HostKey(parts.scheme, parts.authority) + std::string(parts.rest);
}

std::string RequestAddress(std::string_view address) {
  address = address.substr(0, address.find('#'));
  const std::size_t pathAt = PathStartOf(address);
  if (pathAt == std::string_view::npos) return PercentEscaped(address, IsEscapedInRequest, false);
  const std::size_t queryAt = address.find('?', pathAt);
  const std::string_view query = queryAt == std::string_view::npos ? std::string_view() : address.substr(queryAt);
  // The path a page wrote is the one asked for: an escaped dot is a name's, as a server reads it.
  const std::string path = RemoveDotSegments(address.substr(pathAt, queryAt - pathAt), false);
  return PercentEscaped(std::string(address.substr(0, pathAt)) + path + std::string(query), IsEscapedInRequest, false);
}

std::string PathAsAddress(std::string_view path) {
  return PercentEscaped(path, [](unsigned char c) { return !IsUnreservedOrSlash(c); }, false);
}
