// The blog's scope, its article addresses and their places in the download folder.
#include "blog_scope.h"

std::optional<BlogScope> BlogScope::FromBlogUrl(std::string_view url) {
  std::optional<WebAddress> address = ParseWebAddress(url);
  if (!address) return std::nullopt;
  address->query.reset();
  if (!address->path.ends_with("/")) address->path += '/';
  if (address->path == "/") return std::nullopt;
  BlogScope scope;
  scope.top_ = *address;
  return scope;
}

WebAddress BlogScope::Feed() const {
  WebAddress feed = top_;
  feed.path += "index1_0.rdf";
  return feed;
}

WebAddress BlogScope::Robots() const {
  WebAddress robots = top_;
  robots.path = "/robots.txt";
  return robots;
}

std::optional<WebAddress> BlogScope::InScope(const WebAddress& address) const {
  if (address.host != top_.host || address.port != top_.port) return std::nullopt;
  // The same host with both schemes on their own ports is one site; with a port of its own, a scheme is another site.
  if (address.scheme != top_.scheme && !address.port.empty()) return std::nullopt;
  if (!address.path.starts_with(top_.path)) return std::nullopt;
  WebAddress same = address;
  same.scheme = top_.scheme;
  return same;
}

bool BlogScope::IsArticle(const WebAddress& address) const {
  if (address.query || !address.path.starts_with(top_.path)) return false;
  std::string_view rest = std::string_view(address.path).substr(top_.path.size());
  if (!rest.starts_with("archive/") || !rest.ends_with("/0")) return false;
  rest = rest.substr(8, rest.size() - 10);
  if (rest.empty()) return false;
  for (const char c : rest) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string BlogScope::LocalPath(const WebAddress& article) const {
  std::string folder = top_.host;
  for (char& c : folder) {
    if (c == ':' || c == '[' || c == ']') c = '+';  // an IPv6 host's characters Windows forbids
  }
  if (!top_.port.empty()) folder += "+" + top_.port;
  return folder + article.path;
}
