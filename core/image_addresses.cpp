// The addresses of a line's src, srcset and href attributes in any form, and which of them still load images from the source service.
#include "image_addresses.h"

#include <cstring>

#include "mirror_path.h"
#include "text_toolkit.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// With ":" and "-" in the set a prefixed name is read whole, so "xlink:href" is not cut down to
// "href" and taken for one.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
}

// Whether text ends with suffix in any case: compared in place, as this runs for every attribute
// of every line an export rewrites.
bool EndsWithFolded(std::string_view text, std::string_view suffix) {
  // The size test must come first: with a shorter text the subtraction would wrap round and substr
  // would throw.
  return text.size() >= suffix.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

// The length picks between the bare name and the hyphenated ending, so "data-src" passes and
// "xsrc" does not. An href has no hyphenated form: "data-href" gives nullopt.
std::optional<AddressAttribute> AttributeNamed(std::string_view n) {
  if (n.size() == 3 ? EndsWithFolded(n, "src") : EndsWithFolded(n, "-src")) return AddressAttribute::Src;
  if (n.size() == 6 ? EndsWithFolded(n, "srcset") : EndsWithFolded(n, "-srcset")) return AddressAttribute::Srcset;
  if (n.size() == 4 && EndsWithFolded(n, "href")) return AddressAttribute::Href;
  return std::nullopt;
}

// The candidates' addresses of a srcset value: each one up to a blank, then its descriptor up to ",".
void SrcsetCandidates(std::string_view line, std::size_t begin, std::size_t end,
                      const std::function<void(const FoundAddress&)>& found) {
  std::size_t at = begin;
  while (at < end) {
    while (at < end && (IsBlank(line[at]) || line[at] == ',')) ++at;
    if (at >= end) return;
    const std::size_t start = at;
    while (at < end && !IsBlank(line[at])) ++at;
    // A comma ends an address only at the end of its blank-free run; one inside stays part of it.
    // In "a.jpg, b.jpg 2x" the first run is "a.jpg,", which loses its comma and has no descriptor
    // to skip; the second is "b.jpg", after which "2x" is passed over.
    std::size_t stop = at;
    if (line[stop - 1] == ',') {
      while (stop > start && line[stop - 1] == ',') --stop;
    } else {
      while (at < end && line[at] != ',') ++at;  // the descriptor ("2x", "480w")
    }
    if (stop > start) found({start, stop - start, AddressAttribute::Srcset});
  }
}

bool HasImageExtension(std::string_view address) {
  std::size_t pathEnd = 0;  // up to the query or the fragment: by hand, find_first_of costs a call a byte
  while (pathEnd < address.size() && address[pathEnd] != '?' && address[pathEnd] != '#') ++pathEnd;
  const std::string_view path = address.substr(0, pathEnd);
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot means the dot belongs to a folder: "/v1.2/photo" has no extension,
  // while "/v1/photo.JPG?w=2" has "JPG".
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return false;
  const std::string_view extension = path.substr(dot + 1);
  for (const std::string_view image : {"jpg", "jpeg", "png", "gif", "webp", "bmp", "svg"})
    if (EqualsIgnoringAsciiCase(extension, image)) return true;
  return false;
}

}  // namespace

// Works from one "=" to the next, reading the name backwards from it and the value forwards.
// Addresses are reported from left to right and never overlap, which RewriteImageAddresses needs
// to copy the text between them.
void ForEachAddress(std::string_view line, const std::function<void(const FoundAddress&)>& found) {
  const char* const data = line.data();
  const std::size_t size = line.size();
  for (std::size_t at = 0; at < size;) {
    const void* hit = std::memchr(data + at, '=', size - at);
    if (!hit) return;
    const auto equals = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    // Set before any continue, so that an "=" with no name in front still moves the search on.
    at = equals + 1;
    std::size_t nameEnd = equals;
    while (nameEnd > 0 && IsBlank(data[nameEnd - 1])) --nameEnd;
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && IsNameCharacter(data[nameStart - 1])) --nameStart;
    if (nameStart == nameEnd) continue;
    // Every attribute's value is passed over whole, so that "src=" inside alt="..." is no attribute.
    std::size_t begin = at;
    while (begin < size && IsBlank(data[begin])) ++begin;
    if (begin >= size) return;
    std::size_t end;
    bool quoted = false;
    if (data[begin] == '"' || data[begin] == '\'') {
      const char quote = data[begin++];
      end = line.find(quote, begin);
      // Without a closing quote the value runs to the end of the text given, and the search ends
      // there.
      if (end == std::string_view::npos) end = size;
      quoted = end < size;
    } else {
      end = begin;
      while (end < size && !IsBlank(data[end]) && data[end] != '>') ++end;
    }
    // The next search starts behind the value. In alt="src=x" src="a.png" the first value is
    // skipped up to its closing quote, so only a.png is reported.
    at = quoted ? end + 1 : end;
    const std::optional<AddressAttribute> attribute = AttributeNamed(line.substr(nameStart, nameEnd - nameStart));
    if (!attribute) continue;
    if (*attribute == AddressAttribute::Srcset) {
      SrcsetCandidates(line, begin, end, found);
    } else {
      // Blanks just inside the quotes are left out of the range, and a value of nothing but blanks
      // is not reported.
      std::size_t first = begin, last = end;
      while (first < last && IsBlank(data[first])) ++first;
      while (last > first && IsBlank(data[last - 1])) --last;
      if (last > first) found({first, last - first, *attribute});
    }
  }
}

bool IsRootRelative(std::string_view address) { return address.starts_with('/') && !address.starts_with("//"); }

AddressPlace PlaceOf(std::string_view address, AddressAttribute attribute, const ServiceAddress& source) {
  // This comes before the root-relative test, so a link such as "/about" is Elsewhere though it
  // starts with a slash.
  if (attribute == AddressAttribute::Href && !HasImageExtension(address)) return AddressPlace::Elsewhere;
  if (IsRootRelative(address)) return AddressPlace::RootRelative;
  // The source's own spelling, then a path: most addresses of a blog, known without taking them apart.
  if (address.size() > source.base.size() && address[source.base.size()] == '/' && address.starts_with(source.base))
    return AddressPlace::OnSource;
  return IsOnService(address, source) ? AddressPlace::OnSource : AddressPlace::Elsewhere;
}

std::string ResolvedAddress(std::string_view address, const ServiceAddress& source) {
  std::string absolute;
  if (IsRootRelative(address)) absolute = source.base + std::string(address);
  else if (address.starts_with("//")) absolute = source.scheme + ":" + std::string(address);
  else absolute = address;
  std::size_t entity = absolute.find("&amp;");
  if (entity == std::string::npos) return absolute;
  std::string out;
  std::size_t at = 0;
  // One pass, so text that was decoded is not decoded again: "&amp;amp;" becomes "&amp;". For
  // "/a?x=1&amp;y=2" alone, entity is 6: seven bytes up to the "&" are copied, and at moves to 11,
  // the "y".
  for (; entity != std::string::npos; entity = absolute.find("&amp;", at)) {
    out.append(absolute, at, entity + 1 - at);  // up to and with the "&"
    at = entity + 5;
  }
  out.append(absolute, at);
  return out;
}

std::string RewriteImageAddresses(std::string_view line, const ServiceAddress& source,
                                  const std::function<std::optional<std::string>(std::string_view address)>& replacement,
                                  std::uint64_t* count) {
  std::string out;
  // Owns the replacement's text while the other overload holds only a view of it; it must outlive
  // each call of held, and the next replacement overwrites it.
  std::string with;
  const auto held = [&](std::string_view address) -> std::optional<std::string_view> {
    std::optional<std::string> now = replacement(address);
    if (!now) return std::nullopt;
    with = std::move(*now);
    return with;
  };
  return RewriteImageAddresses(line, source, held, out, count) ? out : std::string(line);
}

bool RewriteImageAddresses(std::string_view line, const ServiceAddress& source,
                           const std::function<std::optional<std::string_view>(std::string_view address)>& replacement,
                           std::string& out, std::uint64_t* count) {
  // The end of the last address replaced. Addresses left alone do not move it, so their bytes go
  // out with the next copy. In <img src="/a.png"> the address is at 10 with 6 bytes: ten bytes are
  // copied, then the replacement, and copied becomes 16.
  std::size_t copied = 0;
  ForEachAddress(line, [&](const FoundAddress& found) {
    const std::string_view address = line.substr(found.begin, found.size);
    if (PlaceOf(address, found.attribute, source) == AddressPlace::Elsewhere) return;
    const std::optional<std::string_view> with = replacement(address);
    if (!with) return;
    out.append(line.substr(copied, found.begin - copied));
    out += *with;
    copied = found.begin + found.size;
    if (count) ++*count;
  });
  // An address always stands behind an "=", so any replacement leaves copied above zero, even one
  // with empty text.
  if (copied == 0) return false;
  out.append(line.substr(copied));
  return true;
}
