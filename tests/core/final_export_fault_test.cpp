// The export under faults: no merged file, folders in the files' places, a rename that fails, a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "archive_merge.h"
#include "expected_messages.h"
#include "fault_support.h"
#include "file_io.h"
#include "final_export.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kMergedName(MergedFileName);
const std::string kExportName(ExportFileName);
const fs::path kMergedPath = PathFromUtf8(MergedFileName);
const fs::path kExportPath = PathFromUtf8(ExportFileName);
// ソ and 表 end in the byte 0x5C; the earlier export is longer than any new one.
const std::string kMerged = "a\r\n\x83\x5c\x95\x5c\r\nsrc=\"https://fanblogs.jp/x\"\r\n";
const std::string kEarlierExport = "an earlier export that must survive every failed export, byte for byte\r\n";

std::string Describe(const ExportResult& result) {
  const char* names[] = {"NoTarget", "Exported", "NoMergedFile", "Failed"};
  return std::string(names[static_cast<int>(result.outcome)]) + "\n" + result.message;
}

const std::string kFailed = "Failed\n" + std::string(expected_message::kExportFailed);
const std::string kNoMergedFile = "NoMergedFile\n" + std::string(expected_message::kExportNoMergedFile);

// Each fault leaves the folder exactly as it was: the merged file, the earlier export, no temporary file.
TEST(ExportFault, FailedExportChangesNothing) {
  struct Case {
    const char* what;
    void (*arrange)();
    std::initializer_list<const std::string*> outcomes;  // any one of them will do
  };
  const Case cases[] = {
      {"no merged file", [] { WriteBytes(kExportName, kEarlierExport); }, {&kNoMergedFile}},
      {"merged file name held by a folder",
       [] {
         fs::create_directory(kMergedPath);
         WriteBytes(kMergedPath / "0", kMerged);
         WriteBytes(kExportName, kEarlierExport);
       },
       {&kNoMergedFile, &kFailed}},
      {"export name held by a folder, so the rename fails",
       [] {
         WriteBytes(kMergedName, kMerged);
         fs::create_directory(kExportPath);
         WriteBytes(kExportPath / "kept", kEarlierExport);
       },
       {&kFailed}},
      {"export name held by an empty folder",
       [] {
         WriteBytes(kMergedName, kMerged);
         fs::create_directory(kExportPath);
       },
       {&kFailed}},
  };
  for (const Case& c : cases) {
    for (const TargetBlogInfo& row : TargetBlogRows()) {
      const TargetBlog target = row.target;
      SCOPED_TRACE(std::string(c.what) + ", destination " + std::to_string(target));
      ScratchDirectory dir;
      c.arrange();
      const auto before = Snapshot(dir.path());

      const std::string got = Describe(ExportForTarget(target));

      bool expected = false;
      for (const std::string* outcome : c.outcomes) expected = expected || got == *outcome;
      EXPECT_TRUE(expected) << got;
      EXPECT_EQ(Snapshot(dir.path()), before);
    }
  }
}

#ifdef _WIN32
// Windows' way to make a write or a rename fail: another program holds the file open with no sharing.
// A held merged file cannot be read; a held export file cannot be replaced. Nothing changes either way.
TEST(ExportFault, FileHeldElsewhereChangesNothing) {
  for (const bool holdMerged : {true, false}) {
    for (TargetBlog target = 1; target <= 4; ++target) {
      SCOPED_TRACE(std::string(holdMerged ? "merged" : "export") + " file held, destination " + std::to_string(target));
      ScratchDirectory dir;
      WriteBytes(kMergedName, kMerged);
      WriteBytes(kExportName, kEarlierExport);
      const auto before = Snapshot(dir.path());
      HeldFile held(holdMerged ? kMergedPath : kExportPath);
      ASSERT_TRUE(held.held());

      const ExportResult result = ExportForTarget(target);

      EXPECT_EQ(Describe(result), holdMerged ? kNoMergedFile : kFailed);
      EXPECT_TRUE(result.failedPath.ends_with(holdMerged ? kMergedName : kExportName)) << result.failedPath;
      EXPECT_EQ(result.reason, SystemReason(holdMerged ? ERROR_SHARING_VIOLATION : ERROR_ACCESS_DENIED));
      held.Release();
      EXPECT_EQ(Snapshot(dir.path()), before);
    }
  }
}
#else  // a full disk comes from /dev/full or a file-size limit in a forked child: Linux has both, Windows neither

// A disk that fills up while the export writes: a file-size limit in a child process. The earlier
// export stays whole and the half-written temporary file is gone.
TEST(ExportFault, DiskFullDuringTheExportKeepsTheEarlierExport) {
  std::string merged;
  while (merged.size() < 600 * 1024) merged += "<p>\x83\x5c\x95\x5c\x94\x5c src=\"https://fanblogs.jp/a.gif\"</p>\r\n";
  for (const rlim_t limit : {rlim_t{10}, rlim_t{300 * 1024}}) {
    for (const TargetBlogInfo& row : TargetBlogRows()) {
      const TargetBlog target = row.target;
      SCOPED_TRACE("limit " + std::to_string(limit) + ", destination " + std::to_string(target));
      ScratchDirectory dir;
      WriteBytes(kMergedName, merged);
      WriteBytes(kExportName, kEarlierExport);
      const auto before = Snapshot(dir.path());

      const ChildResult child = RunWithFileSizeLimit(limit, [target] { return Describe(ExportForTarget(target)); });

      ASSERT_TRUE(child.exitedCleanly);
      EXPECT_EQ(child.output, kFailed);
      EXPECT_EQ(Snapshot(dir.path()), before);
    }
  }
}

// The export is written beside its name and renamed into place, never written through the old
// name: an export name linked to a full disk is replaced by the new file, and /dev/full is untouched.
TEST(ExportFault, ExportNameLinkedToAFullDiskIsReplacedNotWrittenThrough) {
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    const TargetBlog target = row.target;
    SCOPED_TRACE("destination " + std::to_string(target));
    ScratchDirectory dir;
    WriteBytes(kMergedName, "a\r\n");
    fs::create_symlink("/dev/full", kExportPath);

    EXPECT_EQ(Describe(ExportForTarget(target)), "Exported\n" + std::string(expected_message::kExportExported));
    EXPECT_FALSE(fs::is_symlink(kExportPath));
    EXPECT_EQ(ReadBytes(kExportName), "a" + std::string(row.terminator));
    EXPECT_EQ(Snapshot(dir.path()).size(), 2u);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The same limit with room enough: the export succeeds in the child, so the limit itself breaks nothing else.
TEST(ExportFault, FileSizeLimitWithRoomEnoughExports) {
  ScratchDirectory dir;
  WriteBytes(kMergedName, kMerged);
  WriteBytes(kExportName, kEarlierExport);
  const ChildResult child = RunWithFileSizeLimit(1024 * 1024, [] { return Describe(ExportForTarget(2)); });
  ASSERT_TRUE(child.exitedCleanly);
  EXPECT_EQ(child.output, "Exported\n" + std::string(expected_message::kExportExported));
  EXPECT_EQ(ReadBytes(kExportName), kMerged);
  EXPECT_EQ(Snapshot(dir.path()).size(), 2u);
}
#endif

}  // namespace
