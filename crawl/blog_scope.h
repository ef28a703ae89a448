// Which addresses belong to the blog being downloaded, which of them are article pages, and where they are saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "web_address.h"

class BlogScope {
 public:
  // The blog of an address such as https://fanblogs.jp/BLOGID/ (the "/" after the blog's path may
  // be missing; a query or fragment is dropped). Nothing when it is not http or https or has no path.
  static std::optional<BlogScope> FromBlogUrl(std::string_view url);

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
