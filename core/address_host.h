// The host part of an address, "scheme://host/...": what the downloader names its folder of a site after.
#pragma once

#include <string_view>

// The text between "://" and the next "/", "?" or "#"; an address without a scheme starts with its host.
constexpr std::string_view HostOfAddress(std::string_view address) {
  const std::size_t scheme = address.find("://");
  const std::string_view rest = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}
