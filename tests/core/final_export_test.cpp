// ExportForTarget: line ends and character sets per destination, the one-rename save, and its failures.
#include "archive_merge.h"
#include "final_export.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unicode/ucnv.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_messages.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Written out rather than taken from the merge's header: the names themselves are under test.
const std::string kMergedName = std::string(MergedFileName);
const std::string kExportName = std::string(ExportFileName);
// The strings are compared with listed names and with failedPath, while the paths go to the file
// system calls.
const fs::path kMerged = PathFromUtf8(kMergedName);
const fs::path kExport = PathFromUtf8(kExportName);

const std::string kExportedMessage(expected_message::kExportExported);
const std::string kNoTargetMessage(expected_message::kExportNoTarget);
const std::string kNoMergedFileMessage(expected_message::kExportNoMergedFile);
const std::string kFailedMessage(expected_message::kExportFailed);

// Every name in the current directory, sorted: shows that no temporary file stays behind.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  // The listing covers only the top level of the current directory, so a folder shows up by name
  // and its contents do not. The order of a directory_iterator is unspecified, hence the sort
  // below.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path()))
    names.push_back(PathToUtf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

// Lets an expected list be written in any order and still compare equal to Names(), because both
// go through the same std::string ordering.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

struct LinesCase {
  const char* what;
  std::string merged;
  std::string utf8;      // FC2ブログ
  std::string shiftJis;  // the three others, byte-identical
};

// Each row gives the merged bytes, then the UTF-8 and the Shift_JIS export. "a\nb\r\n" is one
// line, so Shift_JIS keeps the bare LF and adds one CR LF. In the last row the lead byte 0x81
// stands before CR: it must not swallow the CR as its trail byte, so it turns into a single U+FFFD
// and the line still ends.
const std::vector<LinesCase> kLineCases = {
    {"CR LF lines", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
    {"last line without terminator", "a\r\nb", "a\nb\n", "a\r\nb\r\n"},
    {"lone CR ends a line", "a\rb\r\n", "a\nb\n", "a\r\nb\r\n"},
    {"lone LF stays in its line", "a\nb\r\n", "a\nb\n", "a\nb\r\n"},
    {"empty merged file", "", "", ""},
    {"empty lines", "\r\n\r\n", "\n\n", "\r\n\r\n"},
    {"only a CR", "\r", "\n", "\r\n"},
    {"Japanese, no byte-order mark", "\x83\x5C\x95\x5C\r\n", "\u30BD\u8868\n", "\x83\x5C\x95\x5C\r\n"},
    {"Windows' mapping", "\x81\x60\x81\x5F\x87\x40\r\n", "\uFF5E\uFF3C\u2460\n", "\x81\x60\x81\x5F\x87\x40\r\n"},
    {"control bytes pass", "\x1A\x1C\x7F\r\n", "\x1A\x1C\x7F\n", "\x1A\x1C\x7F\r\n"},
    {"invalid bytes", "\x80\xFF\x81\r\n", "\uFFFD\uFFFD\uFFFD\n", "\x80\xFF\x81\r\n"},
};

TEST(ExportForTarget, LinesAndCharacterSetPerDestination) {
  for (const LinesCase& c : kLineCases) {
    for (const TargetBlogInfo& row : TargetBlogRows()) {
      const TargetBlog target = row.target;
      // A new directory per row and destination, so an export left by the previous destination
      // cannot pass for this one.
      ScratchDirectory dir;
      WriteBytes(kMerged, c.merged);
      const ExportResult result = ExportForTarget(target);
      ASSERT_EQ(result.outcome, ExportOutcome::Exported) << c.what << ", " << target << ": " << result.reason;
      EXPECT_EQ(result.message, kExportedMessage);
      EXPECT_EQ(ReadBytes(kExport), row.charset == ExportCharset::Utf8 ? c.utf8 : c.shiftJis) << c.what << ", TargetBlog " << target;
      EXPECT_EQ(ReadBytes(kMerged), c.merged) << c.what;
      EXPECT_EQ(Names(), Sorted({kMergedName, kExportName})) << c.what;
    }
  }
}

// A destination is its row: the character set and the terminator come from it, in any pairing,
// not from a rule that ties one to the other.
TEST(ExportForTarget, WritesTheTerminatorOfTheDestinationsRow) {
  struct RowCase {
    ExportCharset charset;
    const char* terminator;
    std::string exported;
  };
  // Holds a CR LF, a lone CR, a lone LF and an unterminated end. That makes three lines: the
  // double-byte character, "b" and "c\nd". The LF inside the third is text and stays an LF even
  // where the terminator is CR LF, as in "c\nd\r\n".
  const std::string merged = "\x83\x5C\r\nb\rc\nd";
  const std::vector<RowCase> cases = {
      {ExportCharset::ShiftJis, "\n", "\x83\x5C\nb\nc\nd\n"},
      {ExportCharset::ShiftJis, "\r\n", "\x83\x5C\r\nb\r\nc\nd\r\n"},
      {ExportCharset::Utf8, "\r\n", "\u30BD\r\nb\r\nc\nd\r\n"},
      {ExportCharset::Utf8, "\n", "\u30BD\nb\nc\nd\n"},
  };
  for (const RowCase& c : cases) {
    ScratchDirectory dir;
    WriteBytes(kMerged, merged);
    // Only the two fields under test are filled in and the rest stay value-initialized. The row
    // goes straight to ExportForDestination, so pairings can be tried without a destination number
    // that has them.
    TargetBlogInfo row{};
    row.charset = c.charset;
    row.terminator = c.terminator;
    const ExportResult result = ExportForDestination(row);
    ASSERT_EQ(result.outcome, ExportOutcome::Exported) << result.reason;
    EXPECT_EQ(result.message, kExportedMessage);
    // PrintToString escapes the terminator, so a failure message shows \r and \n instead of
    // breaking the line.
    EXPECT_EQ(ReadBytes(kExport), c.exported) << ::testing::PrintToString(std::string(c.terminator));
  }
}

TEST(ExportForTarget, LongerEarlierExportIsReplacedWhole) {
  for (TargetBlog target : {TargetBlog{1}, TargetBlog{2}}) {
    ScratchDirectory dir;
    // The new export is two or three bytes long. Writing over the old 100000 bytes without
    // dropping the rest would leave a tail of "x" that the comparison catches.
    WriteBytes(kExport, std::string(100000, 'x'));
    WriteBytes(kMerged, "a\r\n");
    ASSERT_EQ(ExportForTarget(target).outcome, ExportOutcome::Exported);
    EXPECT_EQ(ReadBytes(kExport), "a" + std::string(TargetBlogInfoFor(target)->terminator));
  }
}

TEST(ExportForTarget, TwoExportsInARowEachReadTheMergedFileFromItsStart) {
  ScratchDirectory dir;
  WriteBytes(kMerged, "\x82\xA0\r\nb\r\n");
  ASSERT_EQ(ExportForTarget(2).outcome, ExportOutcome::Exported);
  // Must convert the merged file again, not the Shift_JIS export just made. Only this second
  // result is compared, as it replaces the first.
  ASSERT_EQ(ExportForTarget(1).outcome, ExportOutcome::Exported);
  EXPECT_EQ(ReadBytes(kExport), "\u3042\nb\n");
  // A new merge between exports: the next export sees only the new merged file.
  WriteBytes(kMerged, "c\r\n");
  ASSERT_EQ(ExportForTarget(3).outcome, ExportOutcome::Exported);
  EXPECT_EQ(ReadBytes(kExport), "c\r\n");
}

// Refused before anything is written: the earlier export stays as it was, with nothing new beside it.
TEST(ExportForTarget, ARefusedExportLeavesTheEarlierOne) {
  struct RefusedCase {
    const char* what;
    TargetBlog target;
    bool folderAsMerged;  // a folder where the merged file belongs; else nothing there
    ExportOutcome outcome;
    const std::string& message;
  };
  const RefusedCase cases[] = {
      // No merged file: had the export opened it, the outcome would be NoMergedFile.
      {"no destination", 0, false, ExportOutcome::NoTarget, kNoTargetMessage},
      {"no merged file", 1, false, ExportOutcome::NoMergedFile, kNoMergedFileMessage},
      {"a folder as the merged file, UTF-8", 1, true, ExportOutcome::NoMergedFile, kNoMergedFileMessage},
      {"a folder as the merged file, Shift_JIS", 4, true, ExportOutcome::NoMergedFile, kNoMergedFileMessage},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    // Whether the system refuses to open a folder or lets it open and fails the read, the outcome
    // expected here is the same NoMergedFile.
    if (c.folderAsMerged) fs::create_directory(kMerged);
    WriteBytes(kExport, "earlier export\r\n");
    const ExportResult result = ExportForTarget(c.target);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);
    if (c.outcome == ExportOutcome::NoMergedFile) {
      EXPECT_TRUE(result.failedPath.ends_with(kMergedName)) << result.failedPath;
      EXPECT_FALSE(result.reason.empty());
    }
    EXPECT_EQ(ReadBytes(kExport), "earlier export\r\n");
    // Where no merged file was arranged, the export must be the only name left, so a refusal must
    // not create an empty merged file either.
    EXPECT_EQ(Names(), c.folderAsMerged ? Sorted({kMergedName, kExportName}) : std::vector<std::string>{kExportName});
  }
}

TEST(ExportForTarget, FolderInTheExportFilesPlaceFailsAndStays) {
  for (TargetBlog target : {TargetBlog{1}, TargetBlog{2}}) {
    ScratchDirectory dir;
    WriteBytes(kMerged, "a\r\n");
    fs::create_directory(kExport);
    // Content inside the folder shows that the export neither removed nor emptied it to make room
    // for its rename.
    WriteBytes(kExport / "inside.txt", "kept");
    const ExportResult result = ExportForTarget(target);
    EXPECT_EQ(result.outcome, ExportOutcome::Failed) << target;
    EXPECT_EQ(result.message, kFailedMessage);
    // The reported path must end in the export's own name, not in that of a temporary file.
    EXPECT_TRUE(result.failedPath.ends_with(kExportName)) << result.failedPath;
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(fs::is_directory(kExport));
    EXPECT_EQ(ReadBytes(kExport / "inside.txt"), "kept");
    EXPECT_EQ(Names(), Sorted({kMergedName, kExportName}));
  }
}

#ifndef _WIN32  // a file-size limit and ICU's own table are Linux's; Windows has its fault and fixture tests
// A file size limit makes the writes fail part way, as a full disk would.
TEST(ExportForTarget, WriteFailureKeepsTheEarlierExportAndLeavesNoTemporaryFile) {
  ScratchDirectory dir;
  std::string merged;
  // Each line is 20 bytes, 400000 in all, and 22 bytes in UTF-8 with LF, so both exports run well
  // past the 65536-byte limit set below. The two files are written before the limit is set, since
  // it would stop the merged file too.
  for (int i = 0; i < 20000; ++i) merged += "<p>\x82\xA0\x82\xA2\x82\xA4 line</p>\r\n";
  WriteBytes(kMerged, merged);
  WriteBytes(kExport, "earlier export\r\n");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process. Ignored, a write past the limit returns an
  // error that the export can report.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered. With the hard limit kept, an unprivileged process can raise
  // the soft one again afterwards.
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The limit holds for every file this process writes, so both results are only collected here
  // and checked once the limit and the handler are restored.
  const ExportResult utf8 = ExportForTarget(1);
  const ExportResult shiftJis = ExportForTarget(2);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  for (const ExportResult& result : {utf8, shiftJis}) {
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_EQ(result.message, kFailedMessage);
    EXPECT_TRUE(result.failedPath.ends_with(kExportName)) << result.failedPath;
  }
  EXPECT_EQ(ReadBytes(kExport), "earlier export\r\n");
  EXPECT_EQ(Names(), Sorted({kMergedName, kExportName}));
}

// Every double-byte code that code page 932 assigns, one line per lead byte.
std::vector<std::string> EveryValidDoubleByteLine(int& count) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  EXPECT_TRUE(U_SUCCESS(status));
  // By default ICU replaces an unassigned code with a substitute character and reports success.
  // Stopping instead turns it into a failure that the loop can skip.
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::vector<std::string> lines;
  count = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // 0xA0 to 0xDF are not lead bytes; half-width katakana are single bytes in that range.
    if (lead > 0x9F && lead < 0xE0) continue;
    std::string line;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      UChar unit[4];
      // ICU functions return at once when passed a failed status, so one unassigned pair would
      // otherwise make every later pair fail.
      status = U_ZERO_ERROR;
      ucnv_resetToUnicode(converter);
      const int32_t units = ucnv_toUChars(converter, unit, 4, pair, 2, &status);
      // Exactly one UTF-16 unit means the two bytes form one character; a pair read as two
      // separate characters gives two units and is left out.
      if (U_FAILURE(status) || units != 1) continue;
      line.append(pair, 2);
      ++count;
    }
    if (!line.empty()) lines.push_back(line);
  }
  ucnv_close(converter);
  return lines;
}

std::string IcuToUtf8(const std::string& bytes) {
  // Two input bytes become one UTF-16 unit, at most three bytes in UTF-8, so twice the input size
  // is enough. The resize below cuts the string to the length ICU returns.
  std::string utf8(bytes.size() * 2 + 16, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_convert("UTF-8", "windows-31j", utf8.data(), static_cast<int32_t>(utf8.size()),
                                      bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  utf8.resize(static_cast<std::size_t>(length));
  return utf8;
}

TEST(ExportForTarget, EveryDoubleByteCodeMatchesIcuAndShiftJisKeepsTheBytes) {
  ScratchDirectory dir;
  int count = 0;
  const std::vector<std::string> lines = EveryValidDoubleByteLine(count);
  // JIS X 0208 (6879), NEC row 13 (83), NEC-selected IBM (374), IBM (388), user-defined area (1880).
  EXPECT_EQ(count, 6879 + 83 + 374 + 388 + 1880);
  std::string merged;
  std::string expected;
  for (const std::string& line : lines) {
    // No pair contains a CR or LF byte, as leads start at 0x81 and trails at 0x40, so each string
    // stays one line in the merged file.
    merged += line + "\r\n";
    expected += IcuToUtf8(line) + "\n";
  }
  WriteBytes(kMerged, merged);
  ASSERT_EQ(ExportForTarget(1).outcome, ExportOutcome::Exported);
  EXPECT_EQ(ReadBytes(kExport), expected);
  for (TargetBlog target : {TargetBlog{2}, TargetBlog{3}, TargetBlog{4}}) {
    ASSERT_EQ(ExportForTarget(target).outcome, ExportOutcome::Exported);
    // Every merged line already ends in CR LF, so these exports must equal the merged file byte
    // for byte. The first of them also has to replace the UTF-8 export made above.
    EXPECT_EQ(ReadBytes(kExport), merged) << target;
  }
}
#endif

}  // namespace
