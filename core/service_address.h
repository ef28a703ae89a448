// ServiceAddress: a service's scheme, host and optional port, the one form --base takes, and where an address stands against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ServiceAddress {
  std::string base;     // "https://fanblogs.jp" or "http://127.0.0.1:8080", no slash at its end
  std::string scheme;   // "https", lower case
  std::string hostKey;  // "fanblogs.jp", lower case, the scheme's default port dropped
};

// "http" or "https", "://", a host (letters, digits, "-" and "." or an IPv6 address in brackets), an
// optional ":PORT" from 1 to 65535, and nothing else; slashes at the end are dropped. Nullopt for
// anything else: a quote, a path, a query, a user, a blank would end up inside every attribute the merge writes.
std::optional<ServiceAddress> ParseServiceAddress(std::string_view text);

// "host" or "host:port" of an address's authority, lower case, without the scheme's default port
// (":80" for http, ":443" for https, written with or without leading zeros, or empty): the part of
// two addresses that makes them one host. A port that no scheme's default is stays.
std::string HostKey(std::string_view scheme, std::string_view hostAndPort);

// The host of an absolute "scheme://host/..." or "//host/..." address as hostKey has it; empty for
// any other address.
std::string HostKeyOf(std::string_view address);

// Whether an address is on the service: "http://" or "https://" (in any case) or "//", then the
// service's host in any case, its scheme's default port written or not.
bool IsOnService(std::string_view address, const ServiceAddress& service);

// Where images were uploaded: a ServiceAddress, optionally followed by a path ("/blog/images") of
// letters, digits, "-._~/" and %XX escapes; slashes at the end dropped. The text to put in front
// of a mirror path and "/". Nullopt for anything else (a quote, a blank, a query).
std::optional<std::string> ParseImageBase(std::string_view text);
