// What the merge notices in a page it copies: no MT entry in it, or bytes that are no character of code page 932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text_encoding_check.h"

enum class PageFindingKind {
  NoEntry,   // no TITLE or no DATE line, or no "--------": the template was not in place
  NotCp932,  // bytes that are no character of code page 932: a picture, or text in another encoding
};

struct PageFinding {
  PageFindingKind kind;
  std::string path;        // the page (UTF-8)
  std::uint64_t line = 0;  // for NotCp932: the first line with such bytes, from 1
};

// A finding as the user reads it, in Japanese and in English; the page's path is not in it.
struct PageFindingText {
  std::string japanese;
  std::string english;
};
PageFindingText DescribePageFinding(const PageFinding& finding);
// The line after the findings: "警告 3 件" / "3 warnings".
PageFindingText DescribePageFindingCount(std::size_t count);

// Looks at one page's lines as the merge reads them, as the terminators cut them and before
// anything is rewritten; Finish adds what the page lacked or held.
class PageWatch {
 public:
  void Start();
  void Line(std::string_view line);
  void Finish(std::string_view path, std::vector<PageFinding>& findings) const;

 private:
  EncodingValidator cp932_{ImportEncoding::Cp932};
  std::uint64_t lines_ = 0;
  std::uint64_t firstInvalidLine_ = 0;
  bool title_ = false, date_ = false, entryEnd_ = false;
};
