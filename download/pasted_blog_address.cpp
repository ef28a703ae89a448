// A pasted address of any page of a blog, cut back to the blog's top address.
#include "pasted_blog_address.h"

#include <string>

namespace {

// Turns pasted text into a blog's scope: blanks are trimmed, a missing scheme is filled in, and
// the parsed address is cut to its first path segment before BlogScope is built from it. Text that
// fails on the way gives nullopt.
std::string_view Trimmed(std::string_view text) {
  static constexpr std::string_view kIdeographicSpace = "\u3000";
  // Repeats until a pass cuts nothing, because the two kinds of blank can alternate: a space
  // behind a U+3000 shows up only after that one is gone.
  for (bool cut = true; cut;) {
    cut = false;
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1), cut = true;
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1), cut = true;
    if (text.starts_with(kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size()), cut = true;
    if (text.ends_with(kIdeographicSpace)) text.remove_suffix(kIdeographicSpace.size()), cut = true;
  }
  return text;
}

}  // namespace

std::optional<BlogScope> BlogOfPastedAddress(std::string_view pasted) {
  const std::string_view text = Trimmed(pasted);
  if (text.empty()) return std::nullopt;
  std::string full(text);
  if (full.find("://") == std::string::npos) full = "https://" + full;
  std::optional<WebAddress> address = ParseWebAddress(full);
  if (!address) return std::nullopt;
  // The first segment is the blog: "/BLOGID/" whatever page of it came.
  const std::size_t end = address->path.find('/', 1);
  // The search starts at 1 to skip the leading slash: "/ponsuke/archive/12/0" has its next slash
  // at 8 and becomes "/ponsuke".
  address->path = address->path.substr(0, end == std::string::npos ? address->path.size() : end);
  address->query.reset();
  // A lone "/" names no blog; "//x" ends here too, as its first segment is empty.
  if (address->path.size() <= 1) return std::nullopt;
  return BlogScope::FromBlogUrl(address->Text());
}

std::string BlogServiceBase(const BlogScope& blog) {
  const WebAddress& top = blog.Top();
  return top.scheme + "://" + top.host + (top.port.empty() ? "" : ":" + top.port);
}
