// MergeArchivePages and AbsolutizeSrc: rewritten addresses, line ends, outcomes and every kind of failure.
#include "archive_merge.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "cp932.h"
#include "expected_messages.h"
#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

constexpr const char* kBase = "https://fanblogs.jp";
const std::string kFailedMessage(expected_message::kMergeFailed);
const std::string kMergedMessage(expected_message::kMergeMerged);
const std::string kNoFilesMessage(expected_message::kMergeNoFiles);

// One line of a page and the text expected after the rewrite. A case whose line and written are
// equal states that the line must come through unchanged.
struct SrcCase {
  const char* what;
  std::string line;
  std::string written;  // BASE stands for the base address
};

// Each round searches from the start again, so the loop ends only because kBase itself does not
// contain the upper-case text BASE. A base that did would be expanded without end.
std::string WithBase(std::string text) {
  for (std::size_t at; (at = text.find("BASE")) != std::string::npos;) text.replace(at, 4, kBase);
  return text;
}

// The rule behind the table: lower-case src=, then exactly one character of whatever kind, then a
// / that is not followed by a second /. In src='/a.gif' the quote is the character passed over and
// the / qualifies. In src=/a.gif the / itself is passed over, and the a after it stops the match.
// Some literals are split, as in "\x81" "BASE/a", because B, A and E are hex digits and would be
// read as part of the escape. The NUL case gives its lengths, 10 and 14 bytes, since a plain
// literal would end at the NUL.
const std::vector<SrcCase> kSrcCases = {
    {"an address from the root", R"(src="/img/a.gif")", R"(src="BASE/img/a.gif")"},
    {"any one character after =", "src='/a.gif'", "src='BASE/a.gif'"},
    {"the / follows = directly", "src=/a.gif", "src=/a.gif"},
    {"upper case", R"(SRC="/a.gif")", R"(SRC="/a.gif")"},
    {"blanks around =", R"(src = "/a.gif")", R"(src = "/a.gif")"},
    {"end of a longer attribute name", R"(data-src="/a.gif")", R"(data-src="BASE/a.gif")"},
    {"srcset holds no src=", R"(srcset="/a.gif")", R"(srcset="/a.gif")"},
    {"protocol-relative address", R"(src="//www.youtube.com/embed/x")", R"(src="//www.youtube.com/embed/x")"},
    {"three leading slashes", R"(src="///a.gif")", R"(src="///a.gif")"},
    {"a lone / at the end", R"(src="/)", R"(src="BASE/)"},
    {"two slashes at the end", R"(src="//)", R"(src="//)"},
    {"a lone / before the closing quote", R"(src="/")", R"(src="BASE/")"},
    {"// then a root address", R"(src="//x" src="/a")", R"(src="//x" src="BASE/a")"},
    {"unquoted //", "src=x//a", "src=x//a"},
    {"relative to the page", R"(src="a.gif")", R"(src="a.gif")"},
    {"every occurrence", R"(src="/a.gif" alt="" src="/b.gif")", R"(src="BASE/a.gif" alt="" src="BASE/b.gif")"},
    {"no character after the quote", R"(<img src=")", R"(<img src=")"},
    {"second src= begins at the passed-over character", R"(src=src="/a.gif")", R"(src=src="/a.gif")"},
    {"absolute address", R"(src="https://example.com/a.gif")", R"(src="https://example.com/a.gif")"},
    {"nothing after src=", "src=", "src="},
    {"empty line", "", ""},
    {"src= in running text", "x src=1/ y", "x src=1BASE/ y"},
    // Code page 932: 0x83 0x73 is ピ, whose trail byte is "s".
    {"s as a trail byte is no match", "\x83src=\"/a\"", "\x83src=\"/a\""},
    {"after ピ a real match", "\x83\x73src=\"/a\"", "\x83\x73src=\"BASE/a\""},
    // 0x82 0x83 is ｃ: its trail byte is a lead byte, so the s after it starts a character.
    {"trail byte that looks like a lead byte", "\x82\x83src=\"/a\"", "\x82\x83src=\"BASE/a\""},
    {"long double-byte run before s", "\x82\xa0\x82\xa0\x82\xa0\x83src=\"/a\"", "\x82\xa0\x82\xa0\x82\xa0\x83src=\"/a\""},
    {"ソ ends in 5C", "\x83\x5csrc=\"/a\"", "\x83\x5csrc=\"BASE/a\""},
    // 0x81 0x68 is ”: a two-byte character passed over after =.
    {"two-byte quote passed over", "src=\x81\x68/a\x81\x68", "src=\x81\x68" "BASE/a\x81\x68"},
    {"lead byte with no trail at the end", "src=\x81", "src=\x81"},
    {"lead byte before / stands alone", "src=\x81/a", "src=\x81" "BASE/a"},
    {"invalid bytes pass unchanged", "\xFF\x80\xA0src=\"/a\"\xFD", "\xFF\x80\xA0src=\"BASE/a\"\xFD"},
    {"NUL and control bytes", std::string("\0src=\"/a\"\x1a", 10), std::string("\0src=\"BASE/a\"\x1a", 14)},
};

TEST(AbsolutizeSrc, RewritesRootRelativeAddressesAtCharacterBoundaries) {
  for (const SrcCase& c : kSrcCases) {
    EXPECT_EQ(AbsolutizeSrc(c.line, kBase), WithBase(c.written)) << c.what;
    // The text already in the string shows that AbsolutizeSrcInto appends to its output and does
    // not clear it first.
    std::string appended = "kept";
    AbsolutizeSrcInto(c.line, kBase, appended);
    EXPECT_EQ(appended, "kept" + WithBase(c.written)) << c.what;
  }
}

// The base here holds src= itself. It has to appear a single time, between the quote and the slash
// of /a, and the search must not start over inside the text it has just inserted.
TEST(AbsolutizeSrc, ABaseHoldingSrcIsInsertedOnce) {
  EXPECT_EQ(AbsolutizeSrc(R"(src="/a")", "x/src='/"), R"(src="x/src='//a")");
}

// The rule, stepped character by character on a character sequence, to compare the fast
// search with on many lines.
std::string ReferenceAbsolutize(std::string_view line, std::string_view base) {
  // One element per character, not per byte. The pair 0x83 0x73 becomes a single element that
  // differs from "s", so a trail byte can never begin a match.
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < line.size();) {
    // The loop moves forward by this length, so it relies on a lead byte without a trail still
    // counting as one character.
    const std::size_t n = cp932::CharLengthAt(line, i);
    chars.emplace_back(line.substr(i, n));
    i += n;
  }
  std::size_t k = 0;
  for (;;) {
    // The bound is tested before the four elements are read, so lines shorter than four
    // characters, the empty one included, fall straight through to the break below.
    while (k + 4 <= chars.size() && !(chars[k] == "s" && chars[k + 1] == "r" && chars[k + 2] == "c" && chars[k + 3] == "="))
      ++k;
    if (k + 4 > chars.size()) break;
    // With src= at k, element k+4 is the character passed over, k+5 must be the slash and k+6 must
    // not be another. A slash that ends the line has no k+6 and still qualifies, so src="/ gets
    // the base. The base goes in as one element, however long it is.
    if (k + 5 < chars.size() && chars[k + 5] == "/" && !(k + 6 < chars.size() && chars[k + 6] == "/")) chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(k + 5), std::string(base));
    // This skips src= and the character after it, which is why src=src="/a.gif" stays as it is:
    // the second s is passed over and the search resumes at its r. After an insertion k stands on
    // the base element.
    k += 5;
    // When src= is the very end of the line, k is now one past the size, and there is nothing left
    // to search.
    if (k > chars.size()) break;
  }
  std::string out;
  for (const std::string& c : chars) out += c;
  return out;
}

TEST(AbsolutizeSrc, AgreesWithStepwiseRuleOnGeneratedLines) {
  // The pieces are picked so that random joins often form near matches: whole and partial src=,
  // single and double slashes, and lead bytes that can swallow the s, the quote or the slash that
  // follows.
  const std::vector<std::string> pieces = {"s", "r", "c", "=", "\"", "/", "'", " ", "src=", "src=\"/",
                                           "\x83", "\x73", "\x81", "\x68", "\x82", "\x5c", "\xff", "x"};
  // A fixed seed gives the same 20000 lines on each run, so a reported line can be produced again.
  unsigned state = 7;
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    // Lengths run from 0 to 23 pieces, so empty lines are compared too.
    const int length = round % 24;
    for (int i = 0; i < length; ++i) {
      // Unsigned arithmetic wraps by definition, which this generator needs. The pick is taken
      // from the bits above 16 because the low bits of such a sequence repeat after a few steps.
      state = state * 1103515245u + 12345u;
      line += pieces[(state >> 16) % pieces.size()];
    }
    ASSERT_EQ(AbsolutizeSrc(line, "B"), ReferenceAbsolutize(line, "B")) << "line: " << line;
  }
}

// A blog folder in a scratch folder: pages at archive/NAME, merged into that folder, which the
// merge is told; the current directory stays elsewhere.
class MergeTest : public ::testing::Test {
 protected:
  // Writes a page and makes the folders above it. Calling it again with the same name gives that
  // page new content, which the table tests use to run their cases through one path.
  std::filesystem::path Page(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir_.path() / "archive" / PathFromUtf8(name);
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path, bytes);
    return path;
  }
  // Builds the list from names alone and creates no files, so a name that was never given to Page
  // stands for a missing page. The list sorts its names, so the order given here need not be the
  // order of the merge.
  ArchivePageList ListOf(const std::vector<std::string>& names) {
    ArchivePageList list;
    for (const std::string& name : names) list.AddDroppedPath(PathToUtf8(dir_.path() / "archive" / PathFromUtf8(name)));
    return list;
  }
  MergeResult Merge(const ArchivePageList& list) { return MergeArchivePages(list, kBase, WorkingFolder(dir_.path())); }
  std::filesystem::path MergedPath() const { return dir_.path() / PathFromUtf8(MergedFileName); }
  std::string Merged() const { return ReadBytes(MergedPath()); }
  // The status is that of the link itself, so a link pointing nowhere still counts as something in
  // the merged file's place. A plain exists would follow it and answer no.
  bool MergedExists() const { return std::filesystem::exists(std::filesystem::symlink_status(MergedPath())); }

  // GoogleTest builds a new fixture object for each test, so tests do not see each other's files.
  // Cases looped inside one test do share this folder and must overwrite or remove what they
  // leave.
  ScratchFolder dir_;
};

struct PageCase {
  const char* what;
  std::string page;
  std::string merged;
};

TEST_F(MergeTest, EveryLineEndsWithCrLf) {
  // CR LF, a lone LF and a lone CR each end a line. In "a\r\r\nb" the first CR ends a, and the CR
  // LF after it ends an empty line. Text glued to a row of five dashes moves to a line of its own,
  // so "-----COMMENT:" comes out as two lines.
  const std::vector<PageCase> cases = {
      {"CR LF lines", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"last line without terminator", "a\r\nb", "a\r\nb\r\n"},
      {"LF only", "a\nsrc=\"/x\"\nb\n", "a\r\nsrc=\"" + std::string(kBase) + "/x\"\r\nb\r\n"},
      {"CR only", "a\rb\r", "a\r\nb\r\n"},
      {"CR before CR LF is an empty line", "a\r\r\nb", "a\r\n\r\nb\r\n"},
      {"LF before CR LF is an empty line", "a\n\r\nb", "a\r\n\r\nb\r\n"},
      {"LF CR is two line ends", "a\n\rb", "a\r\n\r\nb\r\n"},
      {"CR LF template lines, LF inside the body",
       "BODY:\r\n<p>one</p>\n<p>two</p>\r\n-----COMMENT:\r\n", "BODY:\r\n<p>one</p>\r\n<p>two</p>\r\n-----\r\nCOMMENT:\r\n"},
      {"a glued head on an LF line", "-----\n-----PING:\nTITLE: t\n", "-----\r\n-----\r\nPING:\r\nTITLE: t\r\n"},
      {"empty page adds nothing", "", ""},
      {"Shift_JIS text byte for byte", "\x83\x5c\x95\x5c\x96\x7b\r\n\xff\x80\r\n", "\x83\x5c\x95\x5c\x96\x7b\r\n\xff\x80\r\n"},
  };
  for (const PageCase& c : cases) {
    Page("1/0", c.page);
    const MergeResult result = Merge(ListOf({"1/0"}));
    // A page without an entry, even an empty one, is still merged; it leads to a finding, not to a
    // failure.
    ASSERT_EQ(result.outcome, MergeOutcome::Merged) << c.what;
    EXPECT_EQ(Merged(), c.merged) << c.what;
  }
}

// What the merge notes about each page, in list order; the merge itself goes on as ever.
TEST_F(MergeTest, NotesPagesWithNoEntryAndBytesThatAreNoCharacter) {
  const std::string entry = "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\nx\r\n-----\r\n--------\r\n";
  struct Case {
    const char* what;
    std::string page;
    std::vector<PageFindingKind> kinds;
    // Stays 0 where no NotCp932 finding is expected. Lines are counted from 1.
    std::uint64_t line = 0;  // of the NotCp932 finding
  };
  const Case cases[] = {
      {"an entry", entry, {}},
      {"an entry with LF line ends", "TITLE: t\nDATE: 04/01/2012 12:00:00\n--------\n", {}},
      {"Shift_JIS text, half-width kana and 5C trail bytes", "TITLE: \x83\x5c\x95\x5c\xb1\r\n" + entry.substr(10), {}},
      {"an empty page", "", {PageFindingKind::NoEntry}},
      {"an HTML page", "<!DOCTYPE html>\r\n<html><head><title>t</title></head></html>\r\n", {PageFindingKind::NoEntry}},
      {"no entry end", "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\n", {PageFindingKind::NoEntry}},
      {"no DATE", "TITLE: t\r\n--------\r\n", {PageFindingKind::NoEntry}},
      {"no TITLE", "DATE: 04/01/2012 12:00:00\r\n--------\r\n", {PageFindingKind::NoEntry}},
      {"a field only inside a line", " TITLE: t\r\nxDATE: d\r\n--------\r\n", {PageFindingKind::NoEntry}},
      {"a byte that is no character", entry + "\xff\r\n", {PageFindingKind::NotCp932}, 8},
      {"a pair the table does not map", "TITLE: t\r\n\x85\x40\r\n" + entry.substr(10), {PageFindingKind::NotCp932}, 2},
      {"a lead byte at the end of a line", entry + "ok\r\n\x82\r\n", {PageFindingKind::NotCp932}, 9},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xd8", 18), {PageFindingKind::NoEntry, PageFindingKind::NotCp932}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path page = Page("1/0", c.page);
    const MergeResult result = Merge(ListOf({"1/0"}));
    ASSERT_EQ(result.outcome, MergeOutcome::Merged);
    EXPECT_EQ(result.message, kMergedMessage);
    std::vector<PageFindingKind> kinds;
    for (const PageFinding& finding : result.findings) {
      kinds.push_back(finding.kind);
      EXPECT_EQ(finding.path, PathToUtf8(page));
      EXPECT_EQ(finding.line, finding.kind == PageFindingKind::NotCp932 ? c.line : 0u);
    }
    // Comparing the vectors checks the order as well: for a page with both findings, NoEntry comes
    // before NotCp932.
    EXPECT_EQ(kinds, c.kinds);
  }
}

// Every page is looked at on its own, in list order; a failed merge still tells what it found
// before it stopped.
TEST_F(MergeTest, FindingsComePageByPageAndSurviveAFailure) {
  Page("1/0", "TITLE: a\r\nDATE: 04/01/2012 12:00:00\r\n--------\r\n");
  Page("2/0", "<html>");
  Page("3/0", "TITLE: c\r\nDATE: 04/01/2012 12:00:00\r\n\xfd\r\n--------\r\n");
  const std::string second = PathToUtf8(dir_.path() / "archive" / "2/0");
  const std::string third = PathToUtf8(dir_.path() / "archive" / "3/0");
  // Dropped as 3, 2, 1, 2 but sorted to 1, 2, 2, 3. Page 1 is in order and adds nothing, and page
  // 2 is looked at twice, so the findings are 2, 2, 3.
  const MergeResult merged = Merge(ListOf({"3/0", "2/0", "1/0", "2/0"}));
  ASSERT_EQ(merged.outcome, MergeOutcome::Merged);
  ASSERT_EQ(merged.findings.size(), 3u);
  EXPECT_EQ(merged.findings[0].path, second);
  EXPECT_EQ(merged.findings[1].path, second);
  EXPECT_EQ(merged.findings[2].path, third);
  EXPECT_EQ(merged.findings[2].kind, PageFindingKind::NotCp932);
  EXPECT_EQ(merged.findings[2].line, 3u);

  // 9/0 was never written. It sorts after 2/0, so the finding for 2/0 is already made when the
  // merge stops.
  const MergeResult failed = Merge(ListOf({"2/0", "9/0"}));
  ASSERT_EQ(failed.outcome, MergeOutcome::Failed);
  ASSERT_EQ(failed.findings.size(), 1u);
  EXPECT_EQ(failed.findings[0].kind, PageFindingKind::NoEntry);
  EXPECT_EQ(failed.findings[0].path, second);
  EXPECT_TRUE(failed.writtenPath.empty());
}

// The merged file's full path, for the message to show where it went.
TEST_F(MergeTest, ASuccessNamesTheMergedFileInFull) {
  Page("1/0", "a");
  const MergeResult result = Merge(ListOf({"1/0"}));
  ASSERT_EQ(result.outcome, MergeOutcome::Merged);
  EXPECT_EQ(result.writtenPath, PathToUtf8(dir_.path() / PathFromUtf8(MergedFileName)));
  // The page path given to the merge is not enough for the user to find the result, so the path
  // reported must not depend on the current directory.
  EXPECT_TRUE(std::filesystem::path(PathFromUtf8(result.writtenPath)).is_absolute());
}

TEST_F(MergeTest, PagesFollowEachOtherInListOrder) {
  Page("7/0", "seven\r\n");
  Page("128/0", "<img src=\"/p.gif\">\r\n");
  Page("1000/0", "thousand");
  // Names compare digit by digit, not by value: 1000 comes before 128, and 128 before 7, the
  // reverse of the order given here. The page "thousand" has no line end of its own and must get
  // one before the next page starts.
  const MergeResult result = Merge(ListOf({"7/0", "128/0", "1000/0"}));
  EXPECT_EQ(result.outcome, MergeOutcome::Merged);
  EXPECT_EQ(result.message, kMergedMessage);
  EXPECT_TRUE(result.failedPath.empty());
  EXPECT_EQ(Merged(), "thousand\r\n<img src=\"https://fanblogs.jp/p.gif\">\r\nseven\r\n");
}

TEST_F(MergeTest, TheSameNameTwiceStandsTwice) {
  Page("12/0", "x\r\n");
  EXPECT_EQ(Merge(ListOf({"12/0", "12/0"})).outcome, MergeOutcome::Merged);
  EXPECT_EQ(Merged(), "x\r\nx\r\n");
}

// The list and the merge keep every copy; the result names each file read more than once, by the
// path it was first listed under, however the other paths to it were written.
TEST_F(MergeTest, PagesMergedMoreThanOnceAreOneWarningWhateverTheirPaths) {
  Page("1/0", "one\r\n");
  Page("2/0", "two\r\n");
  Page("3/0", "one\r\n");  // the same bytes as 1/0, but a file of its own
  std::filesystem::create_hard_link(dir_.path() / "archive" / "1/0", dir_.path() / "archive" / "hard");
  struct Case {
    const char* what;
    std::vector<std::string> names;  // below archive/
    std::vector<std::string> again;  // the files reported, below archive/, in list order
  };
  std::vector<Case> cases = {
      {"each page once", {"1/0", "2/0"}, {}},
      {"the same bytes in two files", {"1/0", "3/0"}, {}},
      {"the same path twice", {"2/0", "2/0"}, {"2/0"}},
      {"three times is one page", {"1/0", "1/0", "1/0", "2/0"}, {"1/0"}},
      {"two pages twice each", {"2/0", "1/0", "2/0", "1/0"}, {"1/0", "2/0"}},
      {"a dot and a doubled separator", {"1/0", "./1/0", "1//0"}, {"1/0"}},
      {"through the parent", {"2/../1/0", "1/0"}, {"1/0"}},
      {"a hard link", {"1/0", "hard"}, {"1/0"}},
  };
#ifndef _WIN32
  std::filesystem::create_directory_symlink(dir_.path() / "archive" / "2", dir_.path() / "archive" / "linked");
  cases.push_back({"a link to its folder", {"linked/0", "2/0"}, {"2/0"}});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ArchivePageList list = ListOf(c.names);
    const MergeResult result = Merge(list);
    ASSERT_EQ(result.outcome, MergeOutcome::Merged);
    EXPECT_EQ(result.message, kMergedMessage);
    EXPECT_EQ(Merged().size(), 5 * c.names.size()) << "every copy is merged";
    ASSERT_EQ(result.mergedAgain.size(), c.again.size());
    EXPECT_EQ(result.WarningCount(), result.findings.size() + (c.again.empty() ? 0u : 1u)) << "one warning for them all";
    for (std::size_t i = 0; i < c.again.size(); ++i) {
      // The path as the list holds it, the first one that leads to that file.
      const std::filesystem::path file = dir_.path() / "archive" / c.again[i];
      std::size_t first = 0;
      while (!std::filesystem::equivalent(PathFromUtf8(list.PagePathAt(first)), file)) ++first;
      EXPECT_EQ(result.mergedAgain[i], list.PagePathAt(first));
    }
  }
}

TEST_F(MergeTest, EveryMergeWritesTheFileAnew) {
  // The old content is far longer than the new, so a file overwritten in place without being cut
  // would show leftover bytes. The second merge below would show text being appended.
  WriteBytes(MergedPath(), std::string(10000, 'o'));
  Page("1/0", "new");
  const ArchivePageList list = ListOf({"1/0"});
  EXPECT_EQ(Merge(list).outcome, MergeOutcome::Merged);
  EXPECT_EQ(Merge(list).outcome, MergeOutcome::Merged);
  EXPECT_EQ(Merged(), "new\r\n");
}

TEST_F(MergeTest, NoNamesTouchesNoFile) {
  const MergeResult result = Merge(ArchivePageList());
  EXPECT_EQ(result.outcome, MergeOutcome::NoFiles);
  EXPECT_EQ(result.message, kNoFilesMessage);
  EXPECT_FALSE(MergedExists());

  // With an empty list, a merged file from before must keep its bytes; a merge that opened its
  // output first would have emptied it.
  WriteBytes(MergedPath(), "earlier");
  EXPECT_EQ(Merge(ArchivePageList()).outcome, MergeOutcome::NoFiles);
  EXPECT_EQ(Merged(), "earlier");
}

TEST_F(MergeTest, ALineLongerThanTheBuffersIsRewrittenWhole) {
  // The address sits across the reader's 256 KB block boundary.
  std::string line(256 * 1024 - 3, 'x');
  // The x run is 262141 bytes long, so s, r and c are the last three bytes of the first
  // 262144-byte block and = is the first byte of the second.
  line += "src=\"/far.gif\"";
  // The line now has 262141 + 14 + 300000 = 562155 bytes, which reaches into a third block.
  line += std::string(300000, 'y');
  Page("1/0", line + "\r\n");
  EXPECT_EQ(Merge(ListOf({"1/0"})).outcome, MergeOutcome::Merged);
  EXPECT_EQ(Merged(), AbsolutizeSrc(line, kBase) + "\r\n");
  // The check above takes its expected text from AbsolutizeSrc and would also pass if neither side
  // rewrote the address. This one names the result outright.
  EXPECT_NE(Merged().find("src=\"https://fanblogs.jp/far.gif\""), std::string::npos);
}

TEST_F(MergeTest, JapaneseFolderNames) {
  Page("ソ/0", "so");
  ArchivePageList list;
  list.AddDroppedPath(PathToUtf8(dir_.path() / "archive" / PathFromUtf8("ソ/0")));
  // A last component of one character is cut one folder higher, so the name includes the Japanese
  // folder and has to survive the conversions in both directions.
  EXPECT_EQ(list.NameAt(0), "ソ/0");
  EXPECT_EQ(Merge(list).outcome, MergeOutcome::Merged);
  EXPECT_EQ(Merged(), "so\r\n");
}

// A failed merge keeps the earlier merged file byte for byte, and where there was none it leaves none.
TEST_F(MergeTest, AMissingPageFailsAndKeepsTheEarlierMergedFile) {
  Page("1/0", "first\r\npage");
  // The round with an earlier file comes first; the removal at the end of the loop body then gives
  // the second round a folder without one.
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "an earlier merged file" : "no merged file yet");
    if (earlier) WriteBytes(MergedPath(), "earlier");
    // 1/0 is readable and comes first, so the failure strikes after part of the output has been
    // prepared.
    const MergeResult result = Merge(ListOf({"1/0", "2/0"}));
    EXPECT_EQ(result.outcome, MergeOutcome::Failed);
    EXPECT_EQ(result.message, kFailedMessage);
    EXPECT_EQ(result.failedPath, PathToUtf8(dir_.path() / "archive" / "2/0"));
#ifdef _WIN32
    EXPECT_EQ(result.reason, SystemReason(ERROR_PATH_NOT_FOUND));  // its folder 2 is missing as well
#else
    EXPECT_EQ(result.reason, "No such file or directory");
#endif
    if (earlier) {
      EXPECT_EQ(Merged(), "earlier");
    }
    EXPECT_EQ(MergedExists(), earlier);
    std::filesystem::remove(MergedPath());
    // A default-constructed directory iterator marks the end, so this vector lists the whole
    // folder. Only archive may be in it, which would expose a partly written file under any name.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir_.path()), {}),
              std::vector<std::filesystem::path>{dir_.path() / "archive"})
        << "no temporary file is left behind";
  }
}

// Pages dropped from more than one folder are read where they were dropped, even where the
// last drop's folder holds a page of the same name that nobody dropped.
TEST_F(MergeTest, EveryPageIsReadFromTheFolderItWasDroppedFrom) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::vector<std::string> files;    // below blog/, each holding its own path
    std::vector<std::string> dropped;  // in drop order
    std::string merged;
  };
  // In the first case B/archive/1/0 exists but was not dropped, and a path built from the last
  // drop's folder plus 1/0 would pick it up. In the last case the two names are equal, so the
  // order of the drop decides: B, then A.
  const Case cases[] = {
      {"two downloads of the blog", {"A/archive/1/0", "B/archive/1/0", "B/archive/2/0"},
       {"A/archive/1/0", "B/archive/2/0"}, "A/archive/1/0\r\nB/archive/2/0\r\n"},
      {"earlier drop below a later DropFolder", {"archive/5/0", "archive/5/5/0", "archive/5/index.html"},
       {"archive/5/0", "archive/5/index.html"}, "archive/5/0\r\narchive/5/index.html\r\n"},
      {"the same name from two folders", {"A/archive/12/0", "B/archive/12/0"},
       {"B/archive/12/0", "A/archive/12/0"}, "B/archive/12/0\r\nA/archive/12/0\r\n"},
  };
  const fs::path blog = dir_.path() / "blog";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& file : c.files) {
      fs::create_directories((blog / file).parent_path());
      // Each file holds its own path, so the merged text shows which copy was read.
      WriteBytes(blog / file, file);
    }
    ArchivePageList list;
    for (const std::string& file : c.dropped) list.AddDroppedPath(PathToUtf8(blog / file));
    const MergeResult result = Merge(list);
    EXPECT_EQ(result.outcome, MergeOutcome::Merged) << result.failedPath;
    EXPECT_EQ(Merged(), c.merged);
    // Cases reuse folder names, and a file left from one case could hide a wrong path in the next.
    fs::remove_all(blog);
  }
}

// A page that is no regular file fails at once with its reason: a FIFO or a device would
// otherwise block the merge, or feed it without end.
#ifndef _WIN32  // links, FIFOs and devices as files are Linux's; a folder as a page is in the Windows fault tests
TEST_F(MergeTest, APageThatIsNoRegularFileFailsAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*make)(const fs::path& page);
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& page) { fs::create_directories(page); }, "Is a directory"},
      {"a folder behind a link", [](const fs::path& page) {
         fs::create_directories(page.parent_path() / "real");
         // A relative link target is resolved from the link's own folder, where real was created
         // on the line before.
         fs::create_symlink("real", page);
       }, "Is a directory"},
      {"a FIFO that nobody writes to", [](const fs::path& page) { ASSERT_EQ(mkfifo(page.c_str(), 0600), 0); },
       "Not a regular file"},
      {"a link to an endless device", [](const fs::path& page) { fs::create_symlink("/dev/zero", page); },
       "Not a regular file"},
      {"a link to an empty device", [](const fs::path& page) { fs::create_symlink("/dev/null", page); },
       "Not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page("1/0", "first");
    // The folder must exist before make runs, since neither a link nor a FIFO creates its parent.
    fs::create_directories(dir_.path() / "archive" / "2");
    c.make(dir_.path() / "archive" / "2" / "0");
    Page("3/0", "never read");
    const MergeResult result = Merge(ListOf({"1/0", "2/0", "3/0"}));
    EXPECT_EQ(result.outcome, MergeOutcome::Failed);
    EXPECT_EQ(result.message, kFailedMessage);
    EXPECT_EQ(result.failedPath, PathToUtf8(dir_.path() / "archive" / "2/0"));
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_FALSE(MergedExists());
    // remove_all deletes links themselves and does not follow them, so the devices and the linked
    // folder's target are not reached through the link.
    fs::remove_all(dir_.path() / "archive");
  }
}
#endif

TEST_F(MergeTest, ANameWithANulByteFailsInsteadOfOpeningAnotherFile) {
  Page("1/0", "the file before the NUL");
  ArchivePageList list;
  // The length is given because the NUL would otherwise end the literal. Cut at that NUL, the path
  // would be 1/0, a page that exists, and the merge would succeed with a file nobody named.
  list.AddDroppedPath(PathToUtf8(dir_.path() / "archive" / "1" / "0") + std::string("\0x", 2));
  const MergeResult result = Merge(list);
  EXPECT_EQ(result.outcome, MergeOutcome::Failed);
  EXPECT_EQ(result.reason, SystemReason(kErrorBadName));
  EXPECT_FALSE(MergedExists());
}

#ifndef _WIN32  // links for every user and /dev/full are Linux's
// The merged file is replaced, never written through: a link in its place, even to a full
// disk, becomes the merged file, and what it pointed to stays as it was.
TEST_F(MergeTest, ALinkInTheMergedFilesPlaceIsReplaced) {
  namespace fs = std::filesystem;
  WriteBytes(dir_.path() / "elsewhere.txt", "not the merged file");
  // A device that refuses writes, an existing file and a target that does not exist. The relative
  // ones are resolved from the scratch folder, where the link stands.
  const char* const targets[] = {"/dev/full", "elsewhere.txt", "nowhere.txt"};
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    // Removes the result of the round before, as a link cannot be created over an existing name.
    // In the first round there is nothing to remove, which is no error.
    fs::remove(MergedPath());
    fs::create_symlink(target, MergedPath());
    Page("1/0", "a");
    EXPECT_EQ(Merge(ListOf({"1/0"})).outcome, MergeOutcome::Merged);
    EXPECT_FALSE(fs::is_symlink(MergedPath()));
    EXPECT_EQ(Merged(), "a\r\n");
    EXPECT_EQ(ReadBytes(dir_.path() / "elsewhere.txt"), "not the merged file");
  }
}
#endif

TEST_F(MergeTest, AMergedFileThatCannotBeCreatedFails) {
  // A folder under the merged file's name cannot be replaced by a file. The page is readable, so
  // the failure has to name the merged file's path and not the page's.
  std::filesystem::create_directory(MergedPath());
  Page("1/0", "a");
  const MergeResult result = Merge(ListOf({"1/0"}));
  EXPECT_EQ(result.outcome, MergeOutcome::Failed);
  EXPECT_EQ(result.message, kFailedMessage);
  EXPECT_EQ(result.failedPath, PathToUtf8(dir_.path() / PathFromUtf8(MergedFileName)));
  EXPECT_EQ(result.reason, SystemReason(kErrorIsFolder));
}

// The system's rule when no folder is named: the current directory at the time of the merge, and
// a relative page path taken from it.
TEST_F(MergeTest, WithoutAFolderTheMergedFileGoesToTheCurrentDirectory) {
  Page("1/0", "a");
  const ScratchDirectory current;
  WriteBytes(current.path() / "archive" / "2" / "0", "b");
  // One absolute path into the fixture's folder and one relative path: the first is read where it
  // points, the second from the current directory, and the output goes to the current directory as
  // well.
  ArchivePageList list = ListOf({"1/0"});
  list.AddDroppedPath("archive/2/0");
  const MergeResult result = MergeArchivePages(list, kBase);
  EXPECT_EQ(result.outcome, MergeOutcome::Merged) << result.failedPath << ": " << result.reason;
  EXPECT_EQ(ReadBytes(current.path() / PathFromUtf8(MergedFileName)), "a\r\nb\r\n");
  EXPECT_FALSE(MergedExists());
}

// A folder named to the merge is where the merged file goes and where a relative page path
// starts, wherever the current directory is; a relative folder is taken from the current directory.
TEST_F(MergeTest, ANamedFolderHoldsTheMergedFileAndItsRelativePages) {
  namespace fs = std::filesystem;
  Page("1/0", "one");
  Page("2/0", "two");
  const ScratchDirectory current;
  ArchivePageList list;
  // A relative path to a page that exists under the named folder but not under the current
  // directory, so it is found only if the named folder is its starting point.
  list.AddDroppedPath("archive/1/0");
  list.AddDroppedPath(PathToUtf8(dir_.path() / "archive" / "2" / "0"));
  EXPECT_EQ(Merge(list).outcome, MergeOutcome::Merged);
  EXPECT_EQ(Merged(), "one\r\ntwo\r\n");
  EXPECT_TRUE(fs::is_empty(current.path()));

  fs::create_directories(current.path() / "sub" / "archive" / "1");
  WriteBytes(current.path() / "sub" / "archive" / "1" / "0", "relative");
  const WorkingFolder relative(fs::path("sub"));
  EXPECT_TRUE(relative.path().is_absolute()) << PathToUtf8(relative.path());
  // Compared as places on disk, since one folder can be spelled in more than one way, for example
  // through a link.
  EXPECT_TRUE(fs::equivalent(relative.path(), current.path() / "sub"));
  ArchivePageList one;
  one.AddDroppedPath("archive/1/0");
  EXPECT_EQ(MergeArchivePages(one, kBase, relative).outcome, MergeOutcome::Merged);
  EXPECT_EQ(ReadBytes(current.path() / "sub" / PathFromUtf8(MergedFileName)), "relative\r\n");
}

// A folder that cannot hold the merged file is named itself, with the system's reason, before
// any page is read or any file made.
TEST_F(MergeTest, AFolderThatIsNotThereFailsWithItsPathAndReason) {
  Page("1/0", "a");
  for (const UnusableFolder& c : UnusableFolders(dir_.path())) {
    SCOPED_TRACE(c.what);
    // Taken inside the loop, once the unusable folders have been set up, so a difference
    // afterwards comes from the merge alone.
    const auto before = Snapshot(dir_.path());
    const MergeResult result = MergeArchivePages(ListOf({"1/0"}), kBase, WorkingFolder(c.folder));
    EXPECT_EQ(result.outcome, MergeOutcome::Failed);
    EXPECT_EQ(result.message, kFailedMessage);
    // The folder itself is reported here, not the merged file's path inside it, unlike the case
    // where a folder stands in the merged file's place.
    EXPECT_EQ(result.failedPath, PathToUtf8(c.folder));
    EXPECT_EQ(result.reason, SystemReason(c.error));
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
}

}  // namespace
