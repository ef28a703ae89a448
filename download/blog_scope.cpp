// The blog's scope, its article addresses and their places in the download folder.
#include "blog_scope.h"

#include <algorithm>

#include "text_toolkit.h"

namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// index.html, or a later index page: index2_0.html.
bool IsIndexPageName(std::string_view name) {
  if (name == "index.html") return true;
  if (!name.starts_with("index") || !name.ends_with(".html")) return false;
  name = name.substr(5, name.size() - 10);
  const std::size_t cut = name.find('_');
  return cut != std::string_view::npos && IsDigits(name.substr(0, cut)) && IsDigits(name.substr(cut + 1));
}

}  // namespace

std::optional<BlogScope> BlogScope::FromBlogUrl(std::string_view url) {
  std::optional<WebAddress> address = ParseWebAddress(url);
  if (!address) return std::nullopt;
  address->query.reset();
  // "/BLOGID", "/BLOGID/" or "/BLOGID/" and an index page's name.
  const std::string_view path = address->path;
  const std::size_t second = path.find('/', 1);
  if (path.size() < 2 || second == 1) return std::nullopt;
  if (second != std::string_view::npos) {
    const std::string_view name = path.substr(second + 1);
    if (!name.empty() && !IsIndexPageName(name)) return std::nullopt;
  }
  address->path = std::string(path.substr(0, second)) + "/";
  BlogScope scope;
  scope.top_ = *address;
  return scope;
}

std::optional<std::string> BlogScope::TopAddressOf(std::string_view url) {
  std::optional<WebAddress> address = ParseWebAddress(url);
  if (!address) return std::nullopt;
  const std::size_t second = address->path.find('/', 1);
  if (address->path.size() < 2 || second == 1) return std::nullopt;
  address->path = address->path.substr(0, second) + "/";
  address->query.reset();
  return address->Text();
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
  return std::all_of(rest.begin(), rest.end(), IsAsciiDigit);
}

std::string BlogScope::LocalPath(const WebAddress& article) const {
  std::string folder = top_.host;
  for (char& c : folder) {
    if (c == ':' || c == '[' || c == ']') c = '+';  // an IPv6 host's characters Windows forbids
  }
  if (!top_.port.empty()) folder += "+" + top_.port;
  return folder + article.path;
}
