// Article links: a blog's links to its own articles on the source service, which break once the old blog closes.
#include "article_links.h"

namespace {

// "/BLOGID/archive/N" and anything after it: a blog's name, "archive", a number.
bool IsArticlePath(std::string_view path) {
  path = BeforeQuery(path);
  if (!path.starts_with('/')) return false;
  path.remove_prefix(1);
  const std::size_t blogEnd = path.find('/');
  // An index of 0 means the path began with "//", so the blog's name is empty.
  if (blogEnd == 0 || blogEnd == std::string_view::npos) return false;
  path.remove_prefix(blogEnd + 1);
  if (!path.starts_with("archive/")) return false;
  path.remove_prefix(8);
  const std::size_t digits = path.find_first_not_of("0123456789");
  // An empty rest needs its own test: find_first_not_of gives npos for it, which the next line
  // would accept as all digits.
  if (digits == 0 || path.empty()) return false;
  // "12" and "12/0" pass; "12abc" stops at "a" and fails.
  return digits == std::string_view::npos || path[digits] == '/';
}

}  // namespace

bool IsArticleLink(std::string_view address, AddressAttribute attribute, const ServiceAddress* source) {
  if (attribute != AddressAttribute::Href) return false;
  if (IsRootRelative(address)) return IsArticlePath(address);
  // A null source ends the test here, before it is dereferenced.
  return source && IsOnService(address, *source) && IsArticlePath(SplitAddress(address).rest);
}

std::string AbsoluteArticleLinks(std::string_view line, const ServiceAddress& source, std::uint64_t& count) {
  std::string out;
  return AbsoluteArticleLinks(line, source, count, out) ? out : std::string(line);
}

bool AbsoluteArticleLinks(std::string_view line, const ServiceAddress& source, std::uint64_t& count, std::string& out) {
  std::size_t copied = 0;
  // IsArticlePath accepts no path without this text, so other lines skip the address scan.
  if (line.find("/archive/") != std::string_view::npos) {
    ForEachAddress(line, [&](const FoundAddress& found) {
      const std::string_view address = line.substr(found.begin, found.size);
      // IsArticleLink also accepts addresses that already name the source's host; those must not
      // get the base again.
      if (!IsRootRelative(address) || !IsArticleLink(address, found.attribute, &source)) return;
      out.append(line.substr(copied, found.begin - copied));
      out += source.base;
      out.append(address);
      copied = found.begin + found.size;
      ++count;
    });
  }
  // A rewritten address is never empty, so copied stays 0 only when none was rewritten.
  if (copied == 0) return false;
  out.append(line.substr(copied));
  return true;
}
