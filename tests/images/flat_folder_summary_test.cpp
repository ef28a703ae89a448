// FlatFolderSummary: a flat folder's files counted once each, the renamed ones, and those over a destination's limit.
#include "flat_folder_summary.h"

#include <gtest/gtest.h>

namespace {

// Builds download records in memory and checks the figures summed from them, then the text made of
// those figures. A record made by this helper counts as a saved file of the given size, although
// no such file is on disk. Records sharing a path are one file.
ImageRecord Saved(std::string address, std::string path, std::uint64_t size) {
  ImageRecord record;
  record.address = std::move(address);
  record.path = std::move(path);
  record.state = ImageState::Saved;
  record.size = size;
  return record;
}

TEST(FlatFolderSummary, SharedFilesOnceRenamedOnesListedLimitsApplied) {
  ImageManifest manifest;
  manifest.Put(Saved("https://fanblogs.jp/b/file/a.jpg", "a.jpg", 900));
  manifest.Put(Saved("https://fanblogs.jp/b/file/image/a.jpg", "a-2.jpg", 3000));
  manifest.Put(Saved("https://fanblogs.jp/b/file/copy.jpg", "a.jpg", 900));  // the same bytes as the first
  // Left in its default state and without a path, so it adds to none of the figures.
  ImageRecord failed;
  failed.address = "https://fanblogs.jp/b/file/x.jpg";
  manifest.Put(failed);
  // A copy of the row with its own limit, so that 3000 bytes are over it and 900 are not, whatever
  // the table says.
  TargetBlogInfo small = TargetBlogTable[0];
  small.imageFileLimit = 1000;
  const TargetBlogInfo rows[] = {small, TargetBlogTable[1]};
  const FlatFolderSummary summary = SummarizeFlatFolder(manifest, rows);
  EXPECT_EQ(summary.files, 2u);
  // 900 + 3000; the copy's 900 is not added again.
  EXPECT_EQ(summary.bytes, 3900u);
  EXPECT_EQ(summary.largest.name, "a-2.jpg");
  // The copy is listed too: its address ends in copy.jpg, but its file is a.jpg.
  ASSERT_EQ(summary.renamed.size(), 2u);
  EXPECT_EQ(summary.renamed[0].name, "a-2.jpg");
  EXPECT_EQ(summary.renamed[1].address, "https://fanblogs.jp/b/file/copy.jpg");
  ASSERT_EQ(summary.destinations.size(), 2u);
  ASSERT_EQ(summary.destinations[0].over.size(), 1u);
  EXPECT_EQ(summary.destinations[0].over[0].name, "a-2.jpg");
  EXPECT_TRUE(summary.destinations[1].over.empty());
  const std::string text = FlatFolderSummaryText(summary);
  EXPECT_NE(text.find("FC2ブログ: 上限 / limit 1,000 バイト / bytes, 超えるファイル / files over it: 1\n  a-2.jpg (3,000)\n"),
            std::string::npos) << text;
  EXPECT_NE(text.find("忍者ブログ: 1 ファイルの上限は不明"), std::string::npos) << text;
}

TEST(FlatFolderSummary, AnEmptyFolderHasNoLargestFile) {
  const std::string text = FlatFolderSummaryText(SummarizeFlatFolder(ImageManifest()));
  EXPECT_NE(text.find("files to upload: 0"), std::string::npos);
  EXPECT_EQ(text.find("largest"), std::string::npos);
}

}  // namespace
