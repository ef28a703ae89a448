// Web addresses: the one parser, written form, dot-segment rule, request escape and host key of every address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct WebAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case
  std::string port;    // digits without leading zeros; empty for the scheme's own port
  std::string path;    // from "/", percent-encoded, no "." or ".." segments
  std::optional<std::string> query;  // after "?", percent-encoded; no fragment is ever kept

  // scheme://host[:port]path[?query]
  std::string Text() const { return Origin() + PathAndQuery(); }
  // scheme://host[:port]: the server.
  std::string Origin() const { return port.empty() ? scheme + "://" + host : scheme + "://" + host + ":" + port; }
  // path[?query]: what a request line and robots.txt look at.
  std::string PathAndQuery() const;
  bool operator==(const WebAddress&) const = default;
};

// An absolute http:// or https:// address, or nothing (another scheme, no host, a bad port, user
// information, a host that is not plain ASCII).
std::optional<WebAddress> ParseWebAddress(std::string_view text);

// A link as written on a page (UTF-8) read against the page's address, as a browser reads it:
// blanks and control characters around it and tabs and line ends inside it are dropped, "\" is "/",
// the fragment goes. Nothing for links to other schemes (mailto:, javascript:).
std::optional<WebAddress> ResolveWebAddress(const WebAddress& base, std::string_view link);

// An absolute path ("/a/./b/../c") with its "." and ".." segments worked out as RFC 3986 says
// (5.2.4); with escapedDots, "%2E" (upper case) counts as a dot too.
std::string RemoveDotSegments(std::string_view path, bool escapedDots);

// An address as written, cut where its parts begin; nothing in it is checked or changed.
struct AddressParts {
  std::string_view scheme;     // before "://" (letters, digits, "+", "-", "."); empty for "//host/..." and for none
  std::string_view authority;  // host[:port], up to "/", "?", "#" or "\"
  std::string_view rest;       // the path, query and fragment after the authority; the whole address without one
  bool hasAuthority = false;   // "scheme://" or "//" starts the address
};

constexpr bool IsSchemeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

constexpr AddressParts SplitAddress(std::string_view address) {
  AddressParts parts;
  parts.rest = address;
  std::string_view after;
  if (address.starts_with("//")) {
    after = address.substr(2);
  } else {
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0) return parts;
    for (const char c : address.substr(0, colon))
      if (!IsSchemeCharacter(c)) return parts;
    parts.scheme = address.substr(0, colon);
    after = address.substr(colon + 3);
  }
  std::size_t end = 0;  // by hand: find_first_of costs a call a byte, and every image address of an export comes here
  while (end < after.size() && after[end] != '/' && after[end] != '?' && after[end] != '#' && after[end] != '\\') ++end;
  parts.authority = after.substr(0, end);
  parts.rest = after.substr(end);
  parts.hasAuthority = true;
  return parts;
}

// Where the path of an absolute address as written starts: its first "/" after "://"; npos without one.
constexpr std::size_t PathStartOf(std::string_view address) {
  const std::size_t scheme = address.find("://");
  return scheme == std::string_view::npos ? scheme : address.find('/', scheme + 3);
}

// The text before its query or fragment (the first "?" or "#"); by hand, as find_first_of costs a call a byte.
constexpr std::string_view BeforeQuery(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] != '?' && text[end] != '#') ++end;
  return text.substr(0, end);
}

// The host as written, with its port: what the downloader names its folder of a site after. An
// address without a scheme starts with its host.
constexpr std::string_view HostOfAddress(std::string_view address) {
  const AddressParts parts = SplitAddress(address);
  return parts.hasAuthority ? parts.authority : address.substr(0, address.find_first_of("/?#"));
}

// "host" or "host:port" of an address's authority, lower case, without the scheme's default port
// (":80" for http, ":443" for https, written with or without leading zeros, or empty): the part of
// two addresses that makes them one host. A port that no scheme's default is stays.
std::string HostKey(std::string_view scheme, std::string_view hostAndPort);

// The host of an absolute "scheme://host/..." or "//host/..." address as HostKey has it; empty for
// any other address.
std::string HostKeyOf(std::string_view address);

// The same address whatever its scheme, its host's case and its scheme's default port:
// "fanblogs.jp/a/B.jpg" for "HTTPS://Fanblogs.JP/a/B.jpg", "http://fanblogs.jp:80/a/B.jpg" and
// "https://fanblogs.jp:443/a/B.jpg" (the query stays: it may name another file). An address
// without a host is its own key.
std::string AddressKey(std::string_view address);

// The address made fit to request: its path's dot segments worked out, bytes outside ASCII,
// blanks, quotes and the other characters no address holds as they are as %XX; the fragment dropped.
std::string RequestAddress(std::string_view address);

// A relative path of UTF-8 names ("blog/file/日本.jpg") as the path part of an address: each byte
// outside the unreserved set as %XX, "/" kept.
std::string PathAsAddress(std::string_view path);
