// GluedSectionHead, and the merge of template-rendered pages: heads on lines of their own, every other line as it was.
#include "section_heads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "file_io.h"
#include "final_export.h"
#include "rendered_blog.h"
#include "scratch_directory.h"

namespace {

struct HeadCase {
  const char* line;
  const char* head;  // "" for a line that stays as it is
};

const std::vector<HeadCase> kHeadCases = {
    {"-----COMMENT:", "COMMENT:"},
    {"-----PING:", "PING:"},
    {"-----", ""},
    {"--------", ""},
    {"COMMENT:", ""},
    {"-----BODY:", ""},  // the template glues only the comment and ping heads
    {"-----EXTENDED BODY:", ""},
    {"------COMMENT:", ""},
    {"-----COMMENT: ", ""},
    {" -----COMMENT:", ""},
    {"-----COMMENT:x", ""},
    {"-----comment:", ""},
    {"-----PING:\n", ""},  // an LF with no CR before it belongs to the line
    {"-----<BlogComments>COMMENT:", ""},
    {"", ""},
};

TEST(GluedSectionHead, SplitsOnlyTheTwoGluedHeads) {
  for (const HeadCase& c : kHeadCases) EXPECT_EQ(GluedSectionHead(c.line), c.head) << '"' << c.line << '"';
}

// What the merge must write for a page: its lines with CR LF, a glued head as two lines.
std::string ExpectedMerge(std::string_view page) {
  std::string out;
  for (std::size_t at = 0; at < page.size();) {
    std::size_t end = page.find("\r\n", at);
    if (end == std::string_view::npos) end = page.size();
    const std::string_view line = page.substr(at, end - at);
    if (line == "-----COMMENT:" || line == "-----PING:") out += "-----\r\n" + std::string(line.substr(5)) + "\r\n";
    else out += std::string(line) + "\r\n";
    at = end + 2;
  }
  return out;
}

TEST(MergeOfRenderedPages, WritesEveryHeadOnALineOfItsOwn) {
  ScratchDirectory scratch;
  const std::vector<rendered::Article> articles = rendered::TwentyArticles();
  ArchivePageList list;
  list.AddDroppedPaths(rendered::SavePages(scratch.path(), articles));

  ASSERT_EQ(MergeArchivePages(list, "https://fanblogs.jp").outcome, MergeOutcome::Merged);

  const std::string merged = ReadBytes(MergedFileName);
  std::string expected;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    std::string page = ReadBytes(PathFromUtf8(list.DropFolder() + list.NameAt(i)));
    for (std::size_t at; (at = page.find("src=\"/")) != std::string::npos;) page.insert(at + 5, "https://fanblogs.jp");
    expected += ExpectedMerge(page);
  }
  EXPECT_EQ(merged, expected);
  EXPECT_EQ(merged.find("-----COMMENT:"), std::string::npos);
  EXPECT_EQ(merged.find("-----PING:"), std::string::npos);
  EXPECT_NE(merged.find("-----\r\nCOMMENT:\r\nAUTHOR: "), std::string::npos);
  EXPECT_NE(merged.find("-----\r\nPING:\r\nTITLE: "), std::string::npos);
}

// Pages saved with LF, with CR, or with LF inside their texts merge to the very bytes that the
// same pages with CR LF do: the heads split, and CR LF alone after every line.
TEST(MergeOfRenderedPages, EveryKindOfLineEndsGivesTheSameMergedFile) {
  ScratchDirectory scratch;
  ArchivePageList list;
  list.AddDroppedPaths(rendered::SavePages(scratch.path(), rendered::TwentyArticles()));
  ASSERT_EQ(MergeArchivePages(list, "https://fanblogs.jp").outcome, MergeOutcome::Merged);
  const std::string withCrLf = ReadBytes(MergedFileName);
  for (const rendered::LineEnds ends : rendered::kEveryLineEnds) {
    SCOPED_TRACE(rendered::NameOf(ends));
    rendered::SavePages(scratch.path(), rendered::TwentyArticles(), {ends});
    ASSERT_EQ(MergeArchivePages(list, "https://fanblogs.jp").outcome, MergeOutcome::Merged);
    EXPECT_EQ(ReadBytes(MergedFileName), withCrLf);
  }
}

TEST(MergeOfRenderedPages, TheThreeShiftJisExportsStayIdentical) {
  ScratchDirectory scratch;
  ArchivePageList list;
  list.AddDroppedPaths(rendered::SavePages(scratch.path(), rendered::TwentyArticles()));
  ASSERT_EQ(MergeArchivePages(list, "https://fanblogs.jp").outcome, MergeOutcome::Merged);

  std::vector<std::string> exports;
  for (const TargetBlog target : {TargetBlog{2}, TargetBlog{3}, TargetBlog{4}}) {
    ASSERT_EQ(ExportForTarget(target).outcome, ExportOutcome::Exported);
    exports.push_back(ReadBytes(ExportFileName));
  }
  EXPECT_EQ(exports[0], ReadBytes(MergedFileName));
  EXPECT_EQ(exports[1], exports[0]);
  EXPECT_EQ(exports[2], exports[0]);
}

}  // namespace
