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
// The one warning for pages merged more than once, with their count.
PageFindingText DescribeMergedAgain(std::size_t pages);
// The line after the findings: "警告 3 件" / "3 warnings".
PageFindingText DescribePageFindingCount(std::size_t count);

// Looks at one page's lines as the merge reads them, as the terminators cut them and before
// anything is rewritten; Finish adds what the page lacked or held.
//
// Block, when the reader hands it the page's blocks as it reads them, tests each block for bytes
// that are no character at once; a line is then tested on its own only when a block it comes
// from holds such bytes. A line of a clean block is clean: CR and LF are never a trail byte, so
// the block's test is at a character boundary where each line starts, as the line's own is.
// Without blocks every line is tested.
class PageWatch;

// Whether a whole page in memory holds an MT entry, by the same test of its lines as the merge's
// (CR LF, CR or LF end a line): the download keeps only such pages, so the merge takes them all.
bool HoldsMtEntry(std::string_view page);

class PageWatch {
 public:
  void Start();
  void Block(std::string_view block);
  void Line(std::string_view line);
  void Finish(std::string_view path, std::vector<PageFinding>& findings) const;
  // The lines so far hold a TITLE line, a DATE line and an entry's end line.
  bool HoldsEntry() const { return title_ && date_ && entryEnd_; }

 private:
  EncodingValidator cp932_{ImportEncoding::Cp932};
  std::uint64_t lines_ = 0;
  std::uint64_t firstInvalidLine_ = 0;
  bool title_ = false, date_ = false, entryEnd_ = false;
  bool blockSuspect_ = true;  // the block being read may hold bytes that are no character (or is not known)
  bool lineSuspect_ = true;   // so may a block that the next line comes from
};
