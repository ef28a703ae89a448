// Web addresses: the one parser, written form, dot-segment rule and percent escapes of every http and https address.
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
  std::string Text() const;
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
