// Which addresses belong to the blog being downloaded, which of them are article pages, and where they are saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "web_address.h"

class BlogScope {
 public:
  // The blog of its top address, https://fanblogs.jp/BLOGID/: http or https, the "/" after the
  // blog ID may be missing, index.html or an index page's name (index2_0.html) is the top page too,
  // a query or fragment is dropped. Nothing for any other address, an article's among them.
  static std::optional<BlogScope> FromBlogUrl(std::string_view url);
  // The top address of the blog an http or https address lies in (its first path segment), for a
  // message that names the right form; nothing when the address names no blog ID at all.
  static std::optional<std::string> TopAddressOf(std::string_view url);

  // The blog's top page: its host and its path, ending in "/".
  const WebAddress& Top() const { return top_; }
  // The blog's feed, the further seed of a crawl.
  WebAddress Feed() const;
  // robots.txt of the blog's host.
  WebAddress Robots() const;

  // The address as the blog has it: a link to the blog's host with the other scheme (both on their
  // own ports) is the same page. Nothing when the address is not below the blog's path on its host.
  std::optional<WebAddress> InScope(const WebAddress& address) const;

  // An article page: the blog's path, "archive/", a number, "/0", no query.
  bool IsArticle(const WebAddress& address) const;

  // Where an article page is saved below the download folder, "/"-separated: the host (with "+port"
  // for a port), then the address's path.
  std::string LocalPath(const WebAddress& article) const;

 private:
  WebAddress top_;
};
