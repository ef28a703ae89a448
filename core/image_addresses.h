// The addresses of a line's src, srcset and href attributes in any form, and which of them still load images from the source service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "service_address.h"

enum class AddressAttribute { Src, Srcset, Href };

// One address in a line: its bytes are line.substr(begin, size), with no quote and no blank.
struct FoundAddress {
  std::size_t begin = 0;
  std::size_t size = 0;
  AddressAttribute attribute = AddressAttribute::Src;
};

// Every value of an attribute named src, srcset, href, or ending in "-src" or "-srcset"
// (data-src), in any case, with or without blanks around "=", quoted with " or ' or not quoted
// at all; each candidate of a srcset on its own. The bytes are ASCII-compatible text (UTF-8 or
// code page 932, whose second bytes are never a quote, a blank, "=" or ">").
void ForEachAddress(std::string_view line, const std::function<void(const FoundAddress&)>& found);

enum class AddressPlace {
  Elsewhere,     // another host, relative to the page, or a link that is no image
  OnSource,      // absolute on the source host, by either scheme, or "//host/..."
  RootRelative,  // "/...": it resolves against whatever site shows it
};

// Where one address stands. An href counts as an image only when its path ends in an image's
// extension (.jpg .jpeg .png .gif .webp .bmp .svg), as a thumbnail's link to its large picture does;
// for the other attributes any address counts.
AddressPlace PlaceOf(std::string_view address, AddressAttribute attribute, const ServiceAddress& source);

// Root-relative: the same test without the image rule, for the check's count of links left to break.
bool IsRootRelative(std::string_view address);

// The absolute address of one OnSource or RootRelative image: a root-relative or "//" one joined
// to the source; "&amp;" read as "&", as a browser reads the attribute.
std::string ResolvedAddress(std::string_view address, const ServiceAddress& source);

// The line with every image address that PlaceOf puts on the source (or root-relative) replaced
// by what replacement gives for it (nullopt: left as it stands); the rest of the line as it was.
// replacement gets the address's bytes as they stand in the line. count, if given, grows by the
// number replaced.
std::string RewriteImageAddresses(std::string_view line, const ServiceAddress& source,
                                  const std::function<std::optional<std::string>(std::string_view address)>& replacement,
                                  std::uint64_t* count = nullptr);
// The same into out (empty on the call), for a caller that keeps a line with nothing replaced as
// it stands: false, and out unused, when nothing was replaced. The replacement's text needs to
// last only until its next call.
bool RewriteImageAddresses(std::string_view line, const ServiceAddress& source,
                           const std::function<std::optional<std::string_view>(std::string_view address)>& replacement,
                           std::string& out, std::uint64_t* count = nullptr);
