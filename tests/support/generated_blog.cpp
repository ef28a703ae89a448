// The generated pages: fixed Japanese paragraphs encoded to Shift_JIS with ICU, grown to the page size.
#include "generated_blog.h"

#include <unicode/ucnv.h>

#include <fstream>
#include <vector>
#include <stdexcept>
#include <string_view>

namespace {

// Makes numbered blog pages in Shift_JIS and writes them as a folder tree with a list of their
// paths. Nothing is random, so a page depends on its number alone. The Japanese text goes through
// the converter here, while the ASCII markup is appended as it is. One status check after both ICU
// calls is enough, because ICU functions do nothing once the status holds a failure.
std::string ToShiftJis(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  std::string out(utf8.size() * 2 + 16, '\0');
  const std::int32_t length =
      ucnv_fromAlgorithmic(converter, UCNV_UTF8, out.data(), static_cast<std::int32_t>(out.size()), utf8.data(),
                           static_cast<std::int32_t>(utf8.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status)) throw std::runtime_error("cannot encode the sample text");
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace

std::string ArticlePage(std::size_t number) {
  // Encoded at the first call and shared by the later ones, so ICU does not run again for these on
  // each page.
  static const std::vector<std::string> paragraphs = {
      ToShiftJis("今日は近所の公園で桜が満開でした。写真をたくさん撮ったので、少しずつ載せていきますね。"),
      ToShiftJis("ソフトの表示が変わってしまい、設定を見直すのに一時間もかかりました。申し訳ないです。"),
      ToShiftJis("ファンブログの皆さん、いつもコメントありがとうございます！とても励みになっています。"),
      ToShiftJis("晩ご飯は肉じゃがと味噌汁、それから冷奴。シンプルだけど、これが一番落ち着くんです。"),
  };
  const std::string eol = number % 3 == 2 ? "\n" : "\r\n";
  std::string page;
  page.reserve(kGeneratedPageSize + 1024);
  page += "AUTHOR: ponsuke" + eol + "TITLE: " + ToShiftJis("日記 その") + std::to_string(number) + eol;
  page += "DATE: 04/01/2012 12:00:00" + eol + "-----" + eol + "BODY:" + eol;
  // The size is tested before each turn, so a page ends a little above kGeneratedPageSize; the
  // spare 1024 bytes reserved take that excess and the closing lines.
  for (std::size_t i = 0; page.size() < kGeneratedPageSize; ++i) {
    // Page 5 starts with paragraph 1, then 2, 3, 0, so neighbouring pages begin differently.
    page += "<p>" + paragraphs[(number + i) % paragraphs.size()] + "</p>" + eol;
    if (i % 3 == 0)
      page += "<div class=\"photo\"><img src=\"/fanblog/img/" + std::to_string(number) + "_" + std::to_string(i) +
              ".jpg\" alt=\"\" width=\"320\"></div>" + eol;
    if (i % 5 == 1) page += "<a href=\"https://fanblogs.jp/ponsuke/archive/" + std::to_string(i) + "/0\">" +
                            ToShiftJis("前の記事") + "</a><img src='/emoji/smile.gif'>" + eol;
  }
  page += "-----" + eol + "--------" + eol;
  return page;
}

std::vector<std::string> GenerateBlog(const std::filesystem::path& dir, std::size_t count) {
  std::vector<std::string> paths;
  // dir must exist by now. If the open fails, the stream stays failed and the check after the loop
  // throws.
  std::ofstream list(dir / "paths.txt", std::ios::binary);
  for (std::size_t n = 1; n <= count; ++n) {
    const std::filesystem::path folder = dir / "archive" / std::to_string(n);
    std::filesystem::create_directories(folder);
    const std::string page = ArticlePage(n);
    std::ofstream(folder / "0", std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
    paths.push_back((folder / "0").string());
    list << paths.back() << "\n";
  }
  if (!list) throw std::runtime_error("cannot write the blog");
  return paths;
}

