// The merge's page findings: the tests of a page's lines and the findings' texts.
#include "page_findings.h"

#include <algorithm>

#include "mt_format.h"
#include "number_text.h"

namespace {
// Both prefixes are matched at the very start of a line, case and colon included. Line looks at
// the first byte before it compares, so a changed prefix may need another letter there.
constexpr std::string_view kTitleField = "TITLE:";
constexpr std::string_view kDateField = "DATE:";
}  // namespace

// Assigning a fresh object also sets both suspect flags back to true, so a page read without Block
// has its lines tested.
void PageWatch::Start() { *this = PageWatch{}; }

void PageWatch::Block(std::string_view block) {
  if (firstInvalidLine_ != 0) return;
  blockSuspect_ = cp932_.HasInvalid(block);
  // Kept true rather than overwritten: a line begun in a suspect block may end in this clean one,
  // and its bad bytes lie in the earlier part.
  lineSuspect_ = lineSuspect_ || blockSuspect_;
}

void PageWatch::Line(std::string_view line) {
  ++lines_;
  if (!line.empty()) {  // the first byte first: most lines are none of these
    if (line[0] == '-') entryEnd_ = entryEnd_ || line == mt::kEntryEnd;
    else if (line[0] == 'T') title_ = title_ || line.starts_with(kTitleField);
    else if (line[0] == 'D') date_ = date_ || line.starts_with(kDateField);
  }
  // Only the first bad line is kept, and 0 means none, which works because lines_ is raised before
  // this test.
  if (firstInvalidLine_ == 0 && lineSuspect_ && cp932_.HasInvalid(line)) firstInvalidLine_ = lines_;
  // The next line starts in the block being read, or in one that Block is yet to see.
  lineSuspect_ = blockSuspect_;
}

// Appends to what earlier pages left in findings; one page can add both kinds.
void PageWatch::Finish(std::string_view path, std::vector<PageFinding>& findings) const {
  if (!HoldsEntry()) findings.push_back({PageFindingKind::NoEntry, std::string(path)});
  if (firstInvalidLine_ != 0) findings.push_back({PageFindingKind::NotCp932, std::string(path), firstInvalidLine_});
}

bool HoldsMtEntry(std::string_view page) {
  PageWatch watch;
  for (std::size_t at = 0; at < page.size();) {
    // Without a terminator the search gives npos, which min turns into the page's end, so an
    // unfinished last line still counts.
    const std::size_t end = std::min(page.find_first_of("\r\n", at), page.size());
    watch.Line(page.substr(at, end - at));
    // In "a\r\nb" end is 1 and the next line starts at 3; a lone CR or LF skips one byte.
    at = end + (page.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return watch.HoldsEntry();
}

PageFindingText DescribePageFinding(const PageFinding& finding) {
  switch (finding.kind) {
    case PageFindingKind::NoEntry:
      return {"MT形式の記事がありません（TITLEとDATEの行か「--------」の行がありません）。"
              "手順３ャーのテンプレートの差し替えを確かめてください。",
              "holds no MT entry (no TITLE and DATE line, or no \"--------\" line); check the template swap of step 3."};
    case PageFindingKind::NotCp932: {
      const std::string line = Grouped(finding.line);
      return {"Shift_JIS（コードページ932）の文字でないバイトがあります（" + line + " 行目から）。その文字は化けるか消えます。",
              "holds bytes that are no character of code page 932 (Shift_JIS), from line " + line +
                  "; those characters are garbled or lost."};
    }
  }
  // Reached only by a value that is none of the kinds above; both texts are then empty.
  return {};
}

PageFindingText DescribeMergedAgain(std::size_t pages) {
  const std::string n = Grouped(pages);
  return {"同じページを2回以上パイルダー・オンしました（" + n + " ページ）。インポートするとその記事が重複します。",
          n + (pages == 1 ? " page was merged more than once; the import would hold its article as often."
                          : " pages were merged more than once; the import would hold their articles as often.")};
}

PageFindingText DescribePageFindingCount(std::size_t count) {
  const std::string n = Grouped(count);
  return {"警告 " + n + " 件", n + (count == 1 ? " warning" : " warnings")};
}
