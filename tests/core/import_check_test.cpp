// CheckImportFile: one small fixture per finding, a clean file, the summary, and a template-rendered blog.
#include "import_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "file_io.h"
#include "final_export.h"
#include "rendered_blog.h"
#include "scratch_directory.h"

namespace {

constexpr std::string_view kBase = "https://fanblogs.jp";

// The line end also follows the last line, so the number of elements is the number of lines and
// texts can be joined with +. The expected line numbers below rest on that.
std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end = "\n") {
  std::string text;
  for (std::string_view line : lines) (text += line) += end;
  return text;
}

// A whole entry with every section, a comment and a ping; 35 lines.
std::string CleanEntry(std::string_view title = "日記", std::string_view date = "04/01/2012 12:00:00",
                       std::string_view body = "<p>本文です。</p>") {
  return Lines({"TITLE: " + std::string(title), "AUTHOR: ぽんすけ", "PRIMARY CATEGORY: 日記", "DATE: " + std::string(date),
                "STATUS: Publish", "ALLOW COMMENTS: 1", "ALLOW PINGS: 1", "CONVERT BREAKS: 0", "-----", "BODY:",
                std::string(body), "-----", "EXTENDED BODY:", "", "-----", "EXCERPT:", " ", "-----", "COMMENT:",
                "AUTHOR: 読者", "EMAIL: ", "URL: ", "DATE: 04/01/2012 12:30:00", " ", "いつも楽しみにしています！", "-----",
                "PING:", "TITLE: お返事", "URL: https://example.com/1", "IP: 127.0.0.1", "BLOG NAME: よそ",
                "DATE: 04/01/2012 01:00:00 PM", "引用です。", "-----", "--------"});
}

// An entry with only a body, whose lines are given.
std::string BodyEntry(std::initializer_list<std::string_view> body, std::string_view title = "t") {
  std::string text = Lines({"TITLE: " + std::string(title), "DATE: 04/01/2012 12:00:00", "-----", "BODY:"});
  text += Lines(body);
  return text + Lines({"-----", "--------"});
}

CheckOptions Options(std::vector<TargetBlog> targets) {
  CheckOptions options;
  options.targets = std::move(targets);
  return options;
}
// Setting the encoding takes the choice away from the check: bytes that are not UTF-8 then become
// findings instead of a reason to read the file as code page 932.
CheckOptions ForcedUtf8() {
  CheckOptions options;
  options.encoding = ImportEncoding::Utf8;
  return options;
}
// The options keep only a pointer, so the list must outlive the check that fills it.
CheckOptions WithImages(SourceImageList& images) {
  CheckOptions options;
  options.images = &images;
  return options;
}

class ImportCheckTest : public ::testing::Test {
 protected:
  // Goes through a real file, since CheckImportFile takes a path. The name is the same for every
  // call, so a test can check several texts one after the other.
  CheckResult Check(std::string_view bytes, CheckOptions options = {}) {
    WriteBytes("import.txt", bytes);
    // Filled in only when the test gave no source of its own.
    if (options.sourceBaseUrl.empty()) options.sourceBaseUrl = kBase;
    return CheckImportFile("import.txt", options);
  }
  // GoogleTest builds a new fixture object for each test, so this member is made before the test's
  // body runs and destroyed after it.
  ScratchDirectory scratch_;
};

// A multiset compares without regard to order but still counts repeats, so a row that expects two
// LongLine findings fails when there is one.
std::multiset<FindingKind> KindsOf(const CheckResult& result) {
  std::multiset<FindingKind> kinds;
  for (const Finding& finding : result.findings) kinds.insert(finding.kind);
  return kinds;
}

TEST_F(ImportCheckTest, ACleanFileHasNoFinding) {
  const CheckResult result = Check(CleanEntry("一つ目") + CleanEntry("二つ目", "04/02/2012 09:00:00"),
                                   Options(DestinationsWithLimits()));
  ASSERT_EQ(result.outcome, CheckOutcome::Checked);
  // The message is put together only when the expectation fails, and then there is a first
  // finding; on an empty list findings[0] is not touched.
  EXPECT_TRUE(result.findings.empty()) << TextOf(result.findings[0].kind).code << " at " << result.findings[0].line;
  EXPECT_EQ(result.errors, 0u);
  EXPECT_EQ(result.warnings, 0u);
  EXPECT_EQ(result.summary.entries, 2u);
  EXPECT_EQ(result.summary.comments, 2u);
  EXPECT_EQ(result.summary.pings, 2u);
}

struct FindingCase {
  const char* what;
  std::string bytes;
  std::multiset<FindingKind> kinds;  // every finding the fixture gives
  // Lines count from 1. The rows that expect NoEntries have 0 here, for that finding belongs to
  // the file as a whole and comes before those that have a line.
  std::uint64_t line;                // where the first of them is
  // Left empty, no destination's size limits apply. The two rows about 128 KB name destination 1
  // for that reason.
  std::vector<TargetBlog> targets = {};
};

const std::vector<FindingCase>& FindingCases() {
  using K = FindingKind;
  // The numbers follow from the helpers: a repeated clean entry starts at 35 + 1 = 36, and text
  // after a blank line at 37. A "--------" in a body ends the entry there, so the rest becomes a
  // second entry with neither title nor date. The body of two 65,536-byte lines counts 65,536 + 1
  // + 65,536 = 131,073 bytes, one over 131,072, and is reported at the entry's first line. The
  // literal after U+FFFD is split because a following b would be read as part of the hex escape.
  static const std::vector<FindingCase> cases = {
      {"byte-order mark", "\xEF\xBB\xBF" + CleanEntry(), {K::ByteOrderMark}, 1},
      {"mixed line ends", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00"}, "\r\n") + Lines({"-----", "BODY:", "x", "-----", "--------"}),
       {K::MixedLineEnds}, 3},
      {"a CR alone inside a line", BodyEntry({"a\rb"}), {K::MixedLineEnds}, 5},
      {"glued comment head", BodyEntry({"x", "-----COMMENT:", "AUTHOR: a", "DATE: 04/01/2012 12:00:00", "text"}),
       {K::GluedSectionHead}, 6},
      {"glued ping head", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----PING:", "TITLE: p", "-----", "--------"}),
       {K::GluedSectionHead}, 3},
      {"a longer line of hyphens", BodyEntry({"a", "----------", "b"}), {K::HyphenLine}, 6},
      {"----- inside the body", BodyEntry({"a", "-----", "b"}), {K::SeparatorInText}, 6},
      {"----- inside a comment",
       Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "COMMENT:", "AUTHOR: a", "text", "-----", "more", "-----",
              "--------"}),
       {K::SeparatorInText}, 7},
      {"-------- inside the body", BodyEntry({"a", "--------", "b"}), {K::EntryEndInText, K::NoTitle, K::NoDate}, 6},
      {"a head line inside the body", BodyEntry({"a", "COMMENT:", "b"}), {K::HeadInText}, 6},
      {"a field line inside the body", BodyEntry({"a", "STATUS: Draft"}), {K::FieldInText}, 6},
      {"a field line inside a comment's text",
       Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "COMMENT:", "AUTHOR: a", "text", "URL: x", "-----",
              "--------"}),
       {K::FieldInText}, 7},
      {"a section with no known head", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "SUMMARY:", "x", "-----", "--------"}),
       {K::UnknownSection}, 4},
      {"no TITLE", Lines({"DATE: 04/01/2012 12:00:00", "-----", "BODY:", "x", "-----", "--------"}), {K::NoTitle}, 1},
      {"no DATE", Lines({"TITLE: t", "-----", "BODY:", "x", "-----", "--------"}), {K::NoDate}, 1},
      {"an empty DATE", Lines({"TITLE: t", "DATE: ", "-----", "BODY:", "x", "-----", "--------"}), {K::NoDate}, 1},
      {"a month 13", CleanEntry("t", "13/01/2012 12:00:00"), {K::BadDate}, 4},
      {"February 30", CleanEntry("t", "02/30/2012 12:00:00"), {K::BadDate}, 4},
      {"February 29 of 1900", CleanEntry("t", "02/29/1900 12:00:00"), {K::BadDate}, 4},
      {"no seconds", CleanEntry("t", "04/01/2012 12:00"), {K::BadDate}, 4},
      {"a year first", CleanEntry("t", "2012/04/01 12:00:00"), {K::BadDate}, 4},
      {"13 PM", CleanEntry("t", "04/01/2012 13:00:00 PM"), {K::BadDate}, 4},
      {"a comment's bad DATE",
       Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "COMMENT:", "DATE: yesterday", "text", "-----", "--------"}),
       {K::BadDate}, 5},
      {"STATUS Published", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "STATUS: Published", "-----", "--------"}),
       {K::BadStatus}, 3},
      {"ALLOW COMMENTS 2", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "ALLOW COMMENTS: 2", "-----", "--------"}),
       {K::BadAllow}, 3},
      {"ALLOW PINGS yes", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "ALLOW PINGS: yes", "-----", "--------"}),
       {K::BadAllow}, 3},
      {"a line of 8,191 bytes", BodyEntry({std::string(8191, 'a')}), {K::LongLine}, 5},
      {"the same TITLE and DATE twice", CleanEntry() + CleanEntry(), {K::DuplicateEntry}, 36},
      {"text after the last --------", CleanEntry() + Lines({"", "TITLE: left over"}), {K::TextAfterLastEntry}, 37},
      {"no -------- at all", Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "BODY:", "x"}),
       {K::TextAfterLastEntry, K::NoEntries}, 0},
      {"an empty file", "", {K::NoEntries}, 0},
      {"blank lines only", "\n \n\t\n", {K::NoEntries}, 0},
      {"U+FFFD in the body", BodyEntry({"a\xEF\xBF\xBD" "b"}), {K::ReplacementCharacter}, 5},
      {"U+FFFD twice on a line, and in a title", BodyEntry({"\xEF\xBF\xBD\xEF\xBF\xBD"}, "\xEF\xBF\xBD"),
       {K::ReplacementCharacter, K::ReplacementCharacter}, 1},
      {"an HTML page first",
       Lines({"<!DOCTYPE html>", "<html lang=\"ja\">", "<body>x</body></html>"}) + CleanEntry(), {K::HtmlPage}, 1},
      {"an HTML page after an entry",
       CleanEntry() + Lines({"", "<?xml version=\"1.0\"?><!doctype html>", "<HTML>", "</HTML>"}) + CleanEntry("b"),
       {K::HtmlPage}, 37},
      {"an HTML page last", CleanEntry() + Lines({"<html>", "</html>"}), {K::HtmlPage, K::TextAfterLastEntry}, 36},
      {"an HTML page alone", Lines({"<html><body>", "</body></html>"}), {K::HtmlPage, K::TextAfterLastEntry, K::NoEntries}, 0},
      {"a body over FC2ブログ's 128 KB", BodyEntry({std::string(64 * 1024, 'a'), std::string(64 * 1024, 'b')}),
       {K::BodyTooLarge, K::LongLine, K::LongLine}, 1, {1}},
      {"an extended body over FC2ブログ's 128 KB",
       Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "EXTENDED BODY:", std::string(128 * 1024 + 1, 'a'), "-----",
              "--------"}),
       {K::ExtendedBodyTooLarge, K::LongLine}, 1, {1}},
  };
  return cases;
}

TEST_F(ImportCheckTest, EveryFixtureGivesItsFinding) {
  for (const FindingCase& c : FindingCases()) {
    // Adds the row's name to a failure message, which otherwise would not tell which fixture of
    // the loop failed.
    SCOPED_TRACE(c.what);
    const CheckResult result = Check(c.bytes, Options(c.targets));
    ASSERT_EQ(result.outcome, CheckOutcome::Checked);
    EXPECT_EQ(KindsOf(result), c.kinds);
    // Must stop the test here, since the next line reads the first finding.
    ASSERT_FALSE(result.findings.empty());
    EXPECT_EQ(result.findings[0].line, c.line);
    std::uint64_t errors = 0;
    // The comparison adds 1 or 0, so the errors are counted again from the list, independently of
    // the total the check reports.
    for (const Finding& f : result.findings) errors += TextOf(f.kind).severity == Severity::Error;
    EXPECT_EQ(result.errors, errors);
    // The totals and the list must agree: each finding is counted once, as an error or as a
    // warning.
    EXPECT_EQ(result.errors + result.warnings, result.findings.size());
  }
}

TEST_F(ImportCheckTest, FindingsNameTheirEntry) {
  // The first entry is clean, so the one finding belongs to the second, and its title must have
  // replaced the first one's.
  const CheckResult result = Check(CleanEntry("最初") + BodyEntry({"a", "-----", "b"}, "二つ目の記事"));
  ASSERT_EQ(result.findings.size(), 1u);
  EXPECT_EQ(result.findings[0].title, "二つ目の記事");
}

TEST_F(ImportCheckTest, GluedHeadsHideTheCommentsFromTheCount) {
  // "-----COMMENT:" is not the separator line followed by a head, so no new section opens and the
  // comment stays part of the body.
  const CheckResult result = Check(
      BodyEntry({"x", "-----COMMENT:", "AUTHOR: a", "DATE: 04/01/2012 12:00:00", " ", "text", "-----PING:", "TITLE: p"}));
  EXPECT_EQ(result.summary.entries, 1u);
  EXPECT_EQ(result.summary.comments, 0u);
  EXPECT_EQ(result.summary.pings, 0u);
  // The counts are indexed by the number of the kind. Two are expected: one for the comment's
  // head, one for the ping's.
  EXPECT_EQ(result.counts[static_cast<std::size_t>(FindingKind::GluedSectionHead)], 2u);
  // The AUTHOR, DATE and TITLE lines after the glued heads would each look like a field inside the
  // text; they must not bury the real finding.
  EXPECT_EQ(result.counts[static_cast<std::size_t>(FindingKind::FieldInText)], 0u) << "a lost section reports nothing else";
}

// The line end is not part of the length: 8,190 bytes pass with LF and with CR LF alike, while the
// fixture with 8,191 is a finding. The second text uses CR LF throughout, or it would give
// MixedLineEnds.
TEST_F(ImportCheckTest, ALineOfExactly8190BytesIsWhole) {
  EXPECT_TRUE(Check(BodyEntry({std::string(8190, 'a')}, "t")).findings.empty());
  EXPECT_TRUE(Check(Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "BODY:", std::string(8190, 'a')}, "\r\n") +
                    Lines({"-----", "--------"}, "\r\n"))
                  .findings.empty());
}

TEST_F(ImportCheckTest, ADuplicateNeedsTheSameDateToo) {
  EXPECT_TRUE(Check(CleanEntry("同じ題") + CleanEntry("同じ題", "04/02/2012 12:00:00")).findings.empty());
  // The title and the date are kept apart: run together, these two would be the same text.
  const CheckResult apart = Check(Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "--------", "TITLE: t0",
                                         "DATE: 4/01/2012 12:00:00", "--------"}));
  // "t" with "04/01/2012" and "t0" with "4/01/2012" both read "t04/01/2012" when joined, so a key
  // without a divider would report a duplicate here.
  EXPECT_EQ(apart.counts[static_cast<std::size_t>(FindingKind::DuplicateEntry)], 0u);
  // The month with a single digit is not a valid date, which is the one other finding this text is
  // expected to give.
  EXPECT_EQ(apart.counts[static_cast<std::size_t>(FindingKind::BadDate)], 1u);
  const CheckResult result = Check(CleanEntry("同じ題") + CleanEntry("同じ題"));
  ASSERT_EQ(result.findings.size(), 1u);
  // The finding itself stands at the second entry; its detail points back to where the first one
  // began.
  EXPECT_EQ(result.findings[0].detail, "line 1");
}

// Lines of blanks count as empty here, so they do not become TextAfterLastEntry.
TEST_F(ImportCheckTest, TrailingBlankLinesAreNoText) {
  EXPECT_TRUE(Check(CleanEntry() + "\n\n  \n").findings.empty());
}

// The "--------" may close the last section as well as the entry. Unlike the fixture with
// "--------" inside a body, a new TITLE follows at once, so it is taken as a true end.
TEST_F(ImportCheckTest, EntriesEndingWithoutSeparatorBeforeTheEndLineAreFine) {
  EXPECT_TRUE(Check(Lines({"TITLE: a", "DATE: 04/01/2012 12:00:00", "-----", "BODY:", "x", "--------", "TITLE: b",
                           "DATE: 04/02/2012 12:00:00", "-----", "BODY:", "y", "--------"}))
                  .findings.empty());
}

TEST_F(ImportCheckTest, TooManyEntriesForその他ブログ) {
  std::string text;
  // The dates are all the same, so the number in the title is what keeps these entries from being
  // duplicates.
  for (int n = 0; n < 5000; ++n) text += Lines({"TITLE: " + std::to_string(n), "DATE: 04/01/2012 12:00:00", "-----", "--------"});
  CheckResult result = Check(text, Options({4}));
  EXPECT_EQ(KindsOf(result), std::multiset<FindingKind>{FindingKind::TooManyEntries});
  // Reaching the limit is already too many: 5,000 entries are reported, 4,999 are not.
  EXPECT_EQ(result.findings[0].detail, "その他ブログ (はてなブログ): 5,000 ≥ 5,000");
  EXPECT_TRUE(Check(text, Options({1})).findings.empty()) << "FC2ブログ sets no count";
  // Cuts off the last entry by building it again and taking its length, which leaves 4,999. The
  // lines must match those of the loop exactly, or the cut would fall inside an entry.
  text.resize(text.size() - Lines({"TITLE: 4999", "DATE: 04/01/2012 12:00:00", "-----", "--------"}).size());
  EXPECT_TRUE(Check(text, Options({4})).findings.empty());
}

TEST_F(ImportCheckTest, TheBodyLimitIsFc2ブログ128KB) {
  std::string body;
  for (int i = 0; i < 16; ++i) body += std::string(8190, 'x') + "\n";  // 16 lines of 8,190 bytes and their line ends: 131,056
  // The text must end with a line end, or the closing "-----" would be glued to the last line of
  // the body.
  const auto entry = [](const std::string& text) {
    return Lines({"TITLE: t", "DATE: 04/01/2012 12:00:00", "-----", "BODY:"}) + text + Lines({"-----", "--------"});
  };
  const auto bodyTooLarge = static_cast<std::size_t>(FindingKind::BodyTooLarge);
  // The line end after the last line is not counted: 131,056 + 16 = 131,072 bytes, exactly the
  // limit, which is still allowed. One more byte in the next check goes over it.
  EXPECT_EQ(Check(entry(body + std::string(16, 'y') + "\n"), Options({1})).counts[bodyTooLarge], 0u) << "131,072 bytes";
  EXPECT_EQ(Check(entry(body + std::string(17, 'y') + "\n"), Options({1})).counts[bodyTooLarge], 1u) << "131,073 bytes";
  EXPECT_EQ(Check(entry(body + std::string(17, 'y') + "\n"), Options({2})).counts[bodyTooLarge], 0u) << "忍者ブログ sets none";
}

TEST_F(ImportCheckTest, TheSummaryCountsWhatTheImporterReads) {
  // The dates are out of order on purpose of the test: the latest stands first, the earliest
  // second, and the third entry's lies between them. The image 1.jpg appears in the first and the
  // third entry.
  const std::string text = CleanEntry("a", "12/31/2013 11:59:59 PM", "<img src=\"https://fanblogs.jp/p/1.jpg\"><img src=\"/p/2.jpg\">") +
                           CleanEntry("b", "01/02/2010 00:00:00", "<a href=\"/p/\">x</a><img src='//cdn/x.jpg'>") +
                           BodyEntry({"<img src=\"https://fanblogs.jp/p/1.jpg\" data-src=\"https://fanblogs.jp/p/3.jpg\">"}, "c");
  SourceImageList images;
  const CheckResult result = Check(text, WithImages(images));
  const ImportSummary& s = result.summary;
  EXPECT_EQ(s.encoding, ImportEncoding::Utf8);
  EXPECT_FALSE(s.encodingForced);
  EXPECT_EQ(s.bytes, text.size());
  EXPECT_EQ(s.entries, 3u);
  EXPECT_EQ(s.comments, 2u);
  EXPECT_EQ(s.pings, 2u);
  // Both clean entries have the same category and the third has none, so different names are
  // counted, not lines.
  EXPECT_EQ(s.categories, 1u);
  // First and last go by time, not by place in the file, and are given in the text of the entry,
  // with its PM.
  EXPECT_EQ(s.firstDate, "01/02/2010 00:00:00");
  EXPECT_EQ(s.lastDate, "12/31/2013 11:59:59 PM");
  EXPECT_EQ(s.lfEnds, s.lines);
  EXPECT_EQ(s.crLfEnds + s.crEnds, 0u);
  // Different addresses are counted: 1.jpg once although it occurs twice, 2.jpg by its
  // root-relative form, and 3.jpg from a data-src. The second entry's link and its image on
  // another host add none.
  EXPECT_EQ(s.sourceImages, 3u);
  EXPECT_EQ(s.rootRelative, 2u);
  // The root-relative one resolved against the source, where it still is.
  EXPECT_EQ(images.addresses(), (std::vector<std::string>{"https://fanblogs.jp/p/1.jpg", "https://fanblogs.jp/p/2.jpg",
                                                          "https://fanblogs.jp/p/3.jpg"}));
  // Two entries of 35 lines come first, then TITLE, DATE, the separator and BODY: 70 + 5 = 75.
  EXPECT_EQ(s.longestLineNumber, 75u);  // the third entry's body
}

TEST_F(ImportCheckTest, TheEncodingIsUtf8OnlyWhenTheWholeFileIs) {
  const std::string cp932 = rendered::ToCp932(CleanEntry("日記"));
  // The Japanese bytes of code page 932 are not valid UTF-8, so the check settles on code page 932
  // by itself and must not report them.
  CheckResult result = Check(cp932);
  EXPECT_EQ(result.summary.encoding, ImportEncoding::Cp932);
  EXPECT_TRUE(result.findings.empty());
  EXPECT_EQ(result.summary.entries, 1u);

  // Valid UTF-8 up to the last line: read again from the start as code page 932.
  result = Check(CleanEntry("日記") + rendered::ToCp932("表"));
  EXPECT_EQ(result.summary.encoding, ImportEncoding::Cp932);
  // What was counted during the reading as UTF-8 must be discarded; otherwise the entry would be
  // counted twice.
  EXPECT_EQ(result.summary.entries, 1u);

  result = Check(cp932, ForcedUtf8());
  EXPECT_TRUE(result.summary.encodingForced);
  EXPECT_GT(result.counts[static_cast<std::size_t>(FindingKind::InvalidEncoding)], 0u);
  // Even when the file's bytes are not valid, the texts meant for display must be, so the title
  // and detail cannot be the raw bytes.
  for (const Finding& f : result.findings) EXPECT_TRUE(IsValidUtf8(f.title) && IsValidUtf8(f.detail));
}

TEST_F(ImportCheckTest, BytesThatAreNoCharacterAreFound) {
  // 0x85 0x40 is a lead and a trail byte that the Windows table maps to nothing; 0xFF and 0x80 are never characters.
  for (const std::string bad : {"\x85\x40", "\xFF", "\x80", "\x81"}) {
    // The 表 in code page 932 is not valid UTF-8, which settles the encoding before the tested
    // bytes come. The "\x81" is a lead byte with only the line end after it, so it has no trail
    // byte.
    const CheckResult result = Check(rendered::ToCp932(BodyEntry({"表"})) + rendered::ToCp932("TITLE: z\n") + bad + "\n");
    EXPECT_EQ(result.summary.encoding, ImportEncoding::Cp932);
    // The mask keeps a negative char from being printed as a long row of f digits.
    EXPECT_EQ(result.counts[static_cast<std::size_t>(FindingKind::InvalidEncoding)], 1u) << std::hex << int(bad[0] & 0xFF);
  }
  // 0xC3 opens a character of two bytes, but 0x28 is an ordinary "(" and cannot continue it. The
  // pair must give one finding, not two.
  const CheckResult forced = Check(CleanEntry() + "\xC3\x28\n", ForcedUtf8());
  EXPECT_EQ(forced.counts[static_cast<std::size_t>(FindingKind::InvalidEncoding)], 1u);
}

// A file that cannot be read is an outcome of its own, with path and reason, and not an empty file
// with NoEntries. A folder exists but cannot be read as a file, so it must end the same way.
TEST_F(ImportCheckTest, AnUnreadableFileSaysWhy) {
  const CheckResult missing = CheckImportFile("nowhere.txt", {});
  EXPECT_EQ(missing.outcome, CheckOutcome::Unreadable);
  EXPECT_NE(missing.failedPath.find("nowhere.txt"), std::string::npos);
  EXPECT_FALSE(missing.reason.empty());
  std::filesystem::create_directory("folder");
  EXPECT_EQ(CheckImportFile("folder", {}).outcome, CheckOutcome::Unreadable);
}

// The rendered blog merged and exported by the project itself, its pages saved with each kind of
// line ends: every comment and ping counted, no finding, and only the destination's line end.
TEST_F(ImportCheckTest, TheProjectsOwnExportOfARenderedBlogPasses) {
  for (const rendered::LineEnds ends : rendered::kEveryLineEnds) {
    ArchivePageList list;
    list.AddDroppedPaths(rendered::SavePages(scratch_.path(), rendered::TwentyArticles(), {ends}));
    // The merge runs once for each kind of line ends, before the exports for the four
    // destinations. A failure must stop the test, since the checks below would then say nothing
    // about the export.
    ASSERT_EQ(MergeArchivePages(list, kBase).outcome, MergeOutcome::Merged);
    for (const TargetBlog target : {TargetBlog{1}, TargetBlog{2}, TargetBlog{3}, TargetBlog{4}}) {
      SCOPED_TRACE(std::string(rendered::NameOf(ends)) + ", destination " + std::to_string(target));
      ASSERT_EQ(ExportForTarget(target).outcome, ExportOutcome::Exported);
      SourceImageList images;
      // The check gets all the destinations that have limits, not just the one the file was
      // exported for.
      CheckOptions options = Options(DestinationsWithLimits());
      options.sourceBaseUrl = kBase;
      options.images = &images;
      const CheckResult result = CheckImportFile(InCurrentDirectory(ExportFileName), options);
      EXPECT_EQ(result.errors, 0u);
      EXPECT_EQ(result.warnings, 0u);
      EXPECT_EQ(result.summary.entries, 20u);
      EXPECT_EQ(result.summary.comments, 20u);
      EXPECT_EQ(result.summary.pings, 3u);
      EXPECT_EQ(result.summary.categories, 2u);
      // Destination 1 gets UTF-8 with LF, the other three code page 932 with CR LF.
      EXPECT_EQ(result.summary.encoding, target == 1 ? ImportEncoding::Utf8 : ImportEncoding::Cp932);
      // When all lines end in the one expected way, no line end of the saved pages has slipped
      // through.
      EXPECT_EQ(result.summary.lines, target == 1 ? result.summary.lfEnds : result.summary.crLfEnds);
      EXPECT_EQ(result.summary.firstDate, "04/01/2012 12:01:00");
      EXPECT_EQ(result.summary.lastDate, "04/20/2012 12:20:00");
      EXPECT_EQ(result.summary.sourceImages, 20u);
      EXPECT_EQ(images.addresses().size(), 20u);
      EXPECT_EQ(images.addresses()[0], "https://fanblogs.jp/ponsuke/img/1.jpg");
      EXPECT_EQ(result.summary.rootRelative, 0u);
    }
  }
}

// The pages as the service renders them, joined as they stand: the glued heads lose every comment.
TEST_F(ImportCheckTest, RenderedPagesJoinedAsTheyStandLoseTheComments) {
  std::string joined;
  // No merge here: the pages go into the file just as rendered, with "-----COMMENT:" on one line.
  for (const rendered::Article& article : rendered::TwentyArticles()) joined += rendered::RenderPage(article);
  const CheckResult result = Check(joined);
  EXPECT_EQ(result.summary.entries, 20u);
  EXPECT_EQ(result.summary.comments, 0u);
  EXPECT_EQ(result.summary.pings, 0u);
  // The same 20 comments and 3 pings that the test above finds in the export turn up here as glued
  // heads, so the check accounts for each one lost.
  EXPECT_EQ(result.counts[static_cast<std::size_t>(FindingKind::GluedSectionHead)], 20u + 3u);
}

}  // namespace
