// A blog rendered from the export template as the source service renders it: one MT entry per page.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucnv.h>
#endif

#include <cstddef>
#include <cstdio>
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

// How a page's lines end: as the template has them (CR LF), all LF, all CR, or the template's CR LF
// with LF inside the texts, as a service renders that keeps what its users wrote with LF.
enum class LineEnds { CrLf, Lf, Cr, LfInTexts };
inline constexpr LineEnds kEveryLineEnds[] = {LineEnds::CrLf, LineEnds::Lf, LineEnds::Cr, LineEnds::LfInTexts};

inline const char* NameOf(LineEnds ends) {
  switch (ends) {
    case LineEnds::CrLf: return "CR LF";
    case LineEnds::Lf: return "LF";
    case LineEnds::Cr: return "CR";
    case LineEnds::LfInTexts: return "LF inside the texts";
  }
  return "";
}

inline std::string ReplaceCrLf(std::string text, std::string_view end) {
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += end.size()) text.replace(at, 2, end);
  return text;
}

inline std::string RenderPage(const Article& a, LineEnds ends) {
  switch (ends) {
    case LineEnds::CrLf: return RenderPage(a);
    case LineEnds::Lf: return ReplaceCrLf(RenderPage(a), "\n");
    case LineEnds::Cr: return ReplaceCrLf(RenderPage(a), "\r");
    case LineEnds::LfInTexts: {
      Article lf = a;
      for (std::string* text : {&lf.body, &lf.extend}) *text = ReplaceCrLf(*text, "\n");
      for (Comment& c : lf.comments) c.body = ReplaceCrLf(c.body, "\n");
      for (Ping& p : lf.pings) p.excerpt = ReplaceCrLf(p.excerpt, "\n");
      return RenderPage(lf);
    }
  }
  return {};
}

// Saves every article's page as DIR/archive/N/0, the way the downloader stores them, page N with
// the line ends ends[(N - 1) % ends.size()]; returns the paths.
inline std::vector<std::string> SavePages(const std::filesystem::path& dir, const std::vector<Article>& articles,
                                          std::vector<LineEnds> ends = {LineEnds::CrLf}) {
  std::vector<std::string> paths;
  for (std::size_t n = 0; n < articles.size(); ++n) {
    const std::filesystem::path folder = dir / "archive" / std::to_string(n + 1);
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "0", ToCp932(RenderPage(articles[n], ends[n % ends.size()])));
    paths.push_back((folder / "0").string());
  }
  return paths;
}

// A blog of count articles shaped as real ones are: every fifth body one line of HTML of 9 to 21
// KB (longer than some importers read at once), every fifth on several lines, the rest one line
// of a few KB; extended bodies, none to six comments (some on several lines), a ping now and
// then; six categories; a title and a date of its own each, hours apart over the years.
inline std::vector<Article> GeneratedArticles(std::size_t count) {
  static const char* const kParagraphs[] = {
      "今日は近所の公園で桜が満開でした。写真をたくさん撮ったので、少しずつ載せていきますね。",
      "ソフトの表示が変わってしまい、設定を見直すのに一時間もかかりました。申し訳ないです。",
      "ファンブログの皆さん、いつもコメントありがとうございます！とても励みになっています。",
      "晩ご飯は肉じゃがと味噌汁、それから冷奴。シンプルだけど、これが一番落ち着くんです。",
  };
  static const char* const kCategories[] = {"日記", "料理", "旅行", "写真", "お知らせ", "ゲーム"};
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<Article> articles;
  articles.reserve(count);
  for (std::size_t n = 1; n <= count; ++n) {
    Article a;
    a.title = "記事 その" + std::to_string(n);
    a.writer = "ぽんすけ";
    a.category = kCategories[n % 6];
    const std::size_t hours = n * 7;  // from 01/01/2010 00:00, seven hours apart, 365-day years
    std::size_t day = hours / 24 % 365, month = 0;
    while (day >= static_cast<std::size_t>(kMonthDays[month])) day -= static_cast<std::size_t>(kMonthDays[month++]);
    char date[32];
    std::snprintf(date, sizeof date, "%02zu/%02zu/%04zu %02zu:%02zu", month + 1, day + 1, 2010 + hours / 24 / 365,
                  hours % 24, n % 60);
    a.date = date;
    const auto paragraph = [&](std::size_t i) {
      std::string text = "<p>" + std::string(kParagraphs[(n + i) % 4]) + "</p>";
      if (i % 3 == 0) text += "<img src=\"/ponsuke/img/" + std::to_string(n) + "_" + std::to_string(i) + ".jpg\" alt=\"\">";
      return text;
    };
    const std::size_t paragraphs = n % 5 == 0 ? 70 + n % 90 : n % 5 == 1 ? 12 : 5 + n % 20;
    for (std::size_t i = 0; i < paragraphs; ++i) a.body += (n % 5 == 1 && i > 0 ? "\r\n" : "") + paragraph(i);
    if (n % 3 == 0) a.extend = paragraph(1) + "\r\n" + paragraph(2);
    for (std::size_t c = 1; c <= n % 7; ++c)
      a.comments.push_back({"読者" + std::to_string(c), a.date, c % 2 ? "いつも楽しみにしています！" : "写真きれいですね。\r\nまた来ます。"});
    if (n % 11 == 0) a.pings.push_back({"お返事", "https://example.com/" + std::to_string(n), "よそのブログ", a.date, "引用です。"});
    articles.push_back(std::move(a));
  }
  return articles;
}

}  // namespace rendered
