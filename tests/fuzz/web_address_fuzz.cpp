// Fuzz target: a blog's address and links of any bytes: one written form, the blog's scope, and file paths that stay in their folder.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "blog_scope.h"
#include "fuzz_scratch.h"
#include "mirror_path.h"
#include "web_address.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// One name of a folder inside its folder: not empty, not "." or ".." (nor, on Windows, any run of
// dots alone, which Windows reads as no name), no separator, no drive or stream colon, no control.
bool IsOneName(std::string_view name) {
  if (name.find_first_not_of('.') == std::string_view::npos) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// A relative path that names a place inside its folder on Linux and on Windows alike, each name as
// the system stores it (no trailing dot or blank, which Windows drops).
bool StaysInside(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string_view name = path.substr(at, end - at);
    if (!IsOneName(name) || name.back() == '.' || name.back() == ' ') return false;
    at = end + 1;
  }
  return true;
}

// What every address the crawl holds must be: its one written form, read back as itself.
void CheckWrittenForm(const WebAddress& address) {
  fuzz::Check(address.scheme == "http" || address.scheme == "https", "a scheme other than http or https");
  fuzz::Check(!address.host.empty(), "an address with no host");
  fuzz::Check(address.path.starts_with('/'), "a path that does not start with /");
  const std::optional<WebAddress> again = ParseWebAddress(address.Text());
  fuzz::Check(again.has_value() && *again == address, "an address's text reads back as another address");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first line is the blog's address, each further line a link on the page before it.
  const std::vector<std::string_view> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<BlogScope> scope = BlogScope::FromBlogUrl(lines[0]);
  if (!scope) return 0;
  const WebAddress& top = scope->Top();
  CheckWrittenForm(top);
  fuzz::Check(scope->InScope(top) == top, "the blog's top page is out of its scope");
  const std::string topFolder = scope->LocalPath(top);
  fuzz::Check(IsOneName(topFolder.substr(0, topFolder.find('/'))), "the blog's host folder leaves the download folder");

  WebAddress page = top;
  std::map<std::string, std::string> articleOfFile;  // each article's file, folded: no two articles share one
  std::map<std::string, std::string> keyOfClaim;     // each image path handed out, folded: no two addresses share one
  MirrorPaths claims;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::optional<WebAddress> link = ResolveWebAddress(page, lines[i]);
    if (!link) continue;
    CheckWrittenForm(*link);

    const std::string text = link->Text();
    if (const std::optional<std::string> claimed = claims.Claim(text)) {
      fuzz::Check(StaysInside(*claimed), "an image's path leaves its folder");
      const auto [known, added] = keyOfClaim.emplace(FoldCase(*claimed), AddressKey(text));
      fuzz::Check(added || known->second == AddressKey(text), "two addresses get one image file");
    }

    const std::optional<WebAddress> inScope = scope->InScope(*link);
    if (!inScope) continue;
    fuzz::Check(inScope->scheme == top.scheme && inScope->host == top.host && inScope->port == top.port,
                "an address in scope is on another site");
    fuzz::Check(inScope->path.starts_with(top.path), "an address in scope is outside the blog's path");
    fuzz::Check(scope->InScope(*inScope) == inScope, "an address in scope is out of it the second time");
    page = *inScope;
    if (!scope->IsArticle(*inScope)) continue;
    const std::optional<std::string> file = MirrorPathOf(inScope->Text());
    fuzz::Check(file.has_value() && StaysInside(*file), "an article's file leaves the download folder");
    const auto [known, added] = articleOfFile.emplace(FoldCase(*file), inScope->Text());
    fuzz::Check(added || known->second == inScope->Text(), "two articles get one file");
  }
  return 0;
}
