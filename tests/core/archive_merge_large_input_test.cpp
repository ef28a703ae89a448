// The merge on large and odd input: a 200 MB page of LF lines, 100,000 dropped paths, Japanese and odd paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "collation.h"
#include "expected_messages.h"
#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBase = "https://fanblogs.jp";
const std::string kMergedName(MergedFileName);

// 64-bit FNV-1a, fed piece by piece, so that 200 MB are compared without holding them twice.
class Hash {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    size_ += bytes.size();
  }
  bool operator==(const Hash&) const = default;
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
  std::uint64_t size_ = 0;
};

Hash HashOfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> block(1 << 20);
  Hash hash;
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    hash.Add(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
  return hash;
}

// A page of 200 MB with LF line ends only: every LF ends a line that is written with CR LF, and
// every src= in it is rewritten. A line end search that went over the rest of the block again
// for each of these short lines would make this take many times as long.
TEST(MergeLargeInput, PageOf200MegabytesWithLfLineEnds) {
  ScratchDirectory dir;
  // Whole characters only, so that the pieces join without cutting one: Japanese text with 0x5C
  // trail bytes, an address from the root, a relative one, half-width kana.
  const std::string piece = "<p>\x83\x5c\x95\x5c\x94\x5c <img src=\"/img/a.gif\"> <img src=\"b.gif\"> \xb1\xb2</p>\n";
  const std::string rewritten = "<p>\x83\x5c\x95\x5c\x94\x5c <img src=\"https://fanblogs.jp/img/a.gif\"> <img src=\"b.gif\"> \xb1\xb2</p>\r\n";
  std::string block;
  std::string rewrittenBlock;
  while (block.size() < (1 << 20)) block += piece, rewrittenBlock += rewritten;
  const std::size_t blocks = (200u << 20) / block.size() + 1;

  fs::create_directories("archive/1");
  Hash expected;
  {
    std::ofstream page("archive/1/0", std::ios::binary);
    for (std::size_t i = 0; i < blocks; ++i) {
      page.write(block.data(), static_cast<std::streamsize>(block.size()));
      expected.Add(rewrittenBlock);
    }
    ASSERT_TRUE(page.good());
  }
  ASSERT_GE(fs::file_size("archive/1/0"), 200u << 20);

  ArchivePageList list;
  list.AddDroppedPath(PathToUtf8(dir.path() / "archive/1/0"));
  const MergeResult result = MergeArchivePages(list, kBase);

  ASSERT_EQ(result.outcome, MergeOutcome::Merged);
  EXPECT_EQ(result.message, expected_message::kMergeMerged);
  const Hash got = HashOfFile(PathFromUtf8(kMergedName));
  EXPECT_EQ(got.size_, expected.size_);
  EXPECT_EQ(got.value_, expected.value_);
}

// 100,000 paths in one drop, naming 1,000 pages 100 times each: all are listed, in order, and the
// merge reads every one of them in that order.
TEST(MergeLargeInput, HundredThousandDroppedPaths) {
  ScratchDirectory dir;
  constexpr std::size_t kPages = 1000, kPaths = 100000;
  std::vector<std::string> drop;
  drop.reserve(kPaths);
  for (std::size_t i = 0; i < kPaths; ++i) drop.push_back(PathToUtf8(dir.path() / "archive" / std::to_string(i * 7919 % kPages) / "0"));
  for (std::size_t n = 0; n < kPages; ++n) {
    fs::create_directories(dir.path() / "archive" / std::to_string(n));
    WriteBytes(dir.path() / "archive" / std::to_string(n) / "0", "page " + std::to_string(n) + "\r\n<img src=\"/" + std::to_string(n) + ".gif\">");
  }

  ArchivePageList list;
  list.AddDroppedPaths(drop);

  ASSERT_EQ(list.Count(), kPaths);
  EXPECT_EQ(list.DropFolder(), PathToUtf8(dir.path() / "archive" / ""));
  const Collation collation;  // the user's, which the list keeps
  std::map<std::string, std::size_t> times;
  std::string expected;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const std::string& name = list.NameAt(i);
    ++times[name];
    if (i > 0) {
      ASSERT_FALSE(collation.Less(collation.KeyOf(name), collation.KeyOf(list.NameAt(i - 1))))
          << list.NameAt(i - 1) << " before " << name;
    }
    const std::string n = name.substr(0, name.find_first_of("/\\"));
    expected += "page " + n + "\r\n<img src=\"https://fanblogs.jp/" + n + ".gif\">\r\n";
  }
  EXPECT_EQ(times.size(), kPages);
  for (const auto& [name, count] : times) EXPECT_EQ(count, kPaths / kPages) << name;

  const MergeResult result = MergeArchivePages(list, kBase);
  ASSERT_EQ(result.outcome, MergeOutcome::Merged);
  EXPECT_EQ(ReadBytes(kMergedName), expected);
}

// Paths as users have them: Japanese folder names (ソ, 表 and 能 end in the byte 0x5C in code
// page 932), full-width letters and a full-width backslash, which is no separator. Each page is
// found where the cut says and merged.
TEST(MergeLargeInput, JapaneseAndFullWidthFolderNames) {
  struct Case {
    const char* path;  // below the scratch folder
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"ソ/12/0", "ソ/", "12/0"},
      {"表/0", "", "表/0"},
      {"d/能/0", "d/", "能/0"},
      {"d/ＡＢＣ/0", "d/", "ＡＢＣ/0"},
      {"d/Ａ＼Ｂ/0", "d/", "Ａ＼Ｂ/0"},
      {"d/ソ表能/index.html", "d/ソ表能/", "index.html"},
      {"d/ソ", "", "d/ソ"},
      {"ソ表/ab", "ソ表/", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScratchDirectory dir;
    const std::string root = PathToUtf8(dir.path()) + "/";
    fs::create_directories(PathFromUtf8(root + c.path).parent_path());
    WriteBytes(PathFromUtf8(root + c.path), "\x83\x5c src=\"/x\"\r\n");

    ArchivePageList list;
    list.AddDroppedPath(root + c.path);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.DropFolder(), root + c.folder);
    EXPECT_EQ(list.NameAt(0), c.name);

    const MergeResult result = MergeArchivePages(list, kBase);
    EXPECT_EQ(result.outcome, MergeOutcome::Merged) << result.failedPath << ": " << result.reason;
    EXPECT_EQ(ReadBytes(kMergedName), "\x83\x5c src=\"https://fanblogs.jp/x\"\r\n");
  }
}

#ifndef _WIN32  // Windows' file names ignore letter case: ABC and abc are one folder there
// Folders whose names differ only in letter case are two pages: both are listed and both merged,
// next to each other in either order.
TEST(MergeLargeInput, NamesThatDifferOnlyInLetterCase) {
  ScratchDirectory dir;
  for (const char* folder : {"ABC", "abc", "Abc", "Abd"}) {
    fs::create_directories(dir.path() / folder);
    WriteBytes(dir.path() / folder / "0", std::string(folder) + "\r\n");
  }
  ArchivePageList list;
  for (const char* folder : {"abc", "Abd", "ABC", "Abc"}) list.AddDroppedPath(PathToUtf8(dir.path() / folder / "0"));

  ASSERT_EQ(list.Count(), 4u);
  EXPECT_EQ(list.NameAt(3), "Abd/0");
  const MergeResult result = MergeArchivePages(list, kBase);
  ASSERT_EQ(result.outcome, MergeOutcome::Merged);
  std::string expected;
  for (std::size_t i = 0; i < 4; ++i) expected += list.NameAt(i).substr(0, 3) + "\r\n";
  EXPECT_EQ(ReadBytes(kMergedName), expected);
  EXPECT_EQ(expected.substr(15), "Abd\r\n");
}
#endif

// A dropped path of one character has no folder: the name is looked up in the current directory.
// An empty path, or "/", names no page that can be read: the merge fails with its message.
TEST(MergeLargeInput, OneCharacterAndEmptyPaths) {
  struct Case {
    const char* path;
    MergeOutcome outcome;
    std::string_view message;
    const char* merged;  // null: no merged file
  };
  const Case cases[] = {
      {"0", MergeOutcome::Merged, expected_message::kMergeMerged, "zero\r\n"},
      {"ソ", MergeOutcome::Merged, expected_message::kMergeMerged, "zero\r\n"},
      {"", MergeOutcome::Failed, expected_message::kMergeFailed, nullptr},
      {"/", MergeOutcome::Failed, expected_message::kMergeFailed, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("path \"") + c.path + "\"");
    ScratchDirectory dir;
    if (std::strlen(c.path) > 0 && std::strcmp(c.path, "/") != 0) WriteBytes(PathFromUtf8(c.path), "zero");

    ArchivePageList list;
    list.AddDroppedPath(c.path);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.DropFolder(), "");
    EXPECT_EQ(list.NameAt(0), c.path);

    const MergeResult result = MergeArchivePages(list, kBase);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);
    if (c.merged) {
      EXPECT_EQ(ReadBytes(kMergedName), c.merged);
    } else {
      EXPECT_FALSE(std::filesystem::exists(kMergedName));
    }
  }
}

}  // namespace
