// A blog rendered from the export template as the source service renders it: one MT entry per page.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucnv.h>
#endif

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "export_template.h"
#include "scratch_directory.h"

namespace rendered {

struct Comment {
  std::string author, date, body;  // date as "MM/DD/YYYY hh:mm"
};
struct Ping {
  std::string title, url, blogName, date, excerpt;
};
struct Article {
  std::string title, writer, category, date, body, extend;
  std::vector<Comment> comments;
  std::vector<Ping> pings;
};

// Test texts in code page 932, encoded by the system's own table.
inline std::string ToCp932(std::string_view utf8) {
#ifdef _WIN32
  const int count = static_cast<int>(utf8.size());
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, wide.data(), count)));
  std::string out(wide.size() * 2 + 16, '\0');
  BOOL lost = FALSE;
  const int length = WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                         static_cast<int>(out.size()), nullptr, &lost);
  if ((length == 0 && !wide.empty()) || lost) throw std::runtime_error("cannot encode a test text to code page 932");
  out.resize(static_cast<std::size_t>(length));
  return out;
#else
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  std::string out(utf8.size() * 2 + 16, '\0');
  const std::int32_t length = ucnv_fromAlgorithmic(converter, UCNV_UTF8, out.data(), static_cast<std::int32_t>(out.size()),
                                                   utf8.data(), static_cast<std::int32_t>(utf8.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status)) throw std::runtime_error("cannot encode a test text to code page 932");
  out.resize(static_cast<std::size_t>(length));
  return out;
#endif
}

// Replaces every "{$Name ...$}" tag whose name the lookup knows; a date tag's format is the
// template's "%m/%d/%Y %H:%M:00", so its value is the date followed by ":00".
template <typename Lookup>
std::string FillTags(std::string_view text, Lookup&& lookup) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t open = text.find("{$", at);
    if (open == std::string_view::npos) return out += text.substr(at);
    const std::size_t close = text.find("$}", open);
    const std::string_view inner = text.substr(open + 2, close - open - 2);
    const std::string_view name = inner.substr(0, inner.find(' '));
    out += text.substr(at, open - at);
    out += lookup(name) + (inner.find("format=") != std::string_view::npos ? ":00" : "");
    at = close + 2;
  }
}

// The text between "<Tag>" and "</Tag>", repeated once per item with that item's tags filled.
template <typename Items, typename Fill>
std::string ExpandBlock(std::string_view text, std::string_view tag, const Items& items, Fill&& fill) {
  const std::string open = "<" + std::string(tag) + ">", close = "</" + std::string(tag) + ">";
  const std::size_t begin = text.find(open), end = text.find(close);
  const std::string_view inner = text.substr(begin + open.size(), end - begin - open.size());
  std::string out(text.substr(0, begin));
  for (const auto& item : items) out += fill(inner, item);
  out += text.substr(end + close.size());
  return out;
}

// The page the service renders for one article, in UTF-8; ToCp932 gives the bytes it serves.
inline std::string RenderPage(const Article& a) {
  std::string text = PrepareTemplate(ExportTemplate);
  text = ExpandBlock(text, "BlogComments", a.comments, [](std::string_view inner, const Comment& c) {
    return FillTags(inner, [&](std::string_view n) {
      return n == "BlogCommentAuthor" ? c.author : n == "BlogCommentDate" ? c.date : c.body;
    });
  });
  text = ExpandBlock(text, "BlogPings", a.pings, [](std::string_view inner, const Ping& p) {
    return FillTags(inner, [&](std::string_view n) {
      return n == "BlogPingTitle" ? p.title : n == "BlogPingUrl" ? p.url : n == "BlogPingBlogName" ? p.blogName
             : n == "BlogPingDate" ? p.date : p.excerpt;
    });
  });
  return FillTags(text, [&](std::string_view n) {
    return n == "BlogEntryTitle" ? a.title : n == "BlogEntryWriterName" ? a.writer : n == "BlogEntryCategory" ? a.category
           : n == "BlogEntryDate" ? a.date : n == "BlogEntryBody" ? a.body : a.extend;
  });
}

// The measured blog: 20 articles, 20 comments in all (none to two each), 3 pings, Japanese text,
// images from the root of the service, one multi-line body.
inline std::vector<Article> TwentyArticles() {
  std::vector<Article> articles;
  for (int n = 1; n <= 20; ++n) {
    Article a;
    a.title = "日記 その" + std::to_string(n);
    a.writer = "ぽんすけ";
    a.category = n % 2 ? "日記" : "料理";
    const std::string day = (n < 10 ? "0" : "") + std::to_string(n);
    a.date = "04/" + day + "/2012 12:" + day;
    a.body = "<p>今日は近所の公園で桜が満開でした。</p><img src=\"/ponsuke/img/" + std::to_string(n) + ".jpg\">";
    if (n == 7) a.body += "\r\n<p>二行目の段落です。</p>\r\n<p>三行目。</p>";
    a.extend = n % 4 == 0 ? "<p>続きはこちら。</p>" : "";
    const int comments = n % 4 == 0 ? 2 : n % 2;  // one on odd days, two on every fourth, none else: 20
    for (int c = 1; c <= comments; ++c) a.comments.push_back({"読者" + std::to_string(c), a.date, "いつも楽しみにしています！"});
    if (n == 3 || n == 11 || n == 18)
      a.pings.push_back({"お返事", "https://example.com/" + std::to_string(n), "よそのブログ", a.date, "引用です。"});
    articles.push_back(std::move(a));
  }
  return articles;
}

// Saves every article's page as DIR/archive/N/0, the way the downloader stores them; returns the paths.
inline std::vector<std::string> SavePages(const std::filesystem::path& dir, const std::vector<Article>& articles) {
  std::vector<std::string> paths;
  for (std::size_t n = 0; n < articles.size(); ++n) {
    const std::filesystem::path folder = dir / "archive" / std::to_string(n + 1);
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "0", ToCp932(RenderPage(articles[n])));
    paths.push_back((folder / "0").string());
  }
  return paths;
}

}  // namespace rendered
