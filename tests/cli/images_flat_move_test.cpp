// The move of the images to a destination that keeps uploads flat: images --download --flat, the folder served under a base like the destination's, export with the address of one uploaded image.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault_server.h"
#include "file_io.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

class FlatMove : public testing::Test {
 protected:
  void SetUp() override {
    setenv("HAKOBINGER_RETRY_BASE_MS", "10", 1);
    setenv("HAKOBINGER_HTTP_TIMEOUT_MS", "1000", 1);
  }
  ScratchDirectory scratch_;
};

std::string Entry(int number, const std::string& body) {
  return "TITLE: 記事" + std::to_string(number) + "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n" + body +
         "\r\n-----\r\n--------\r\n";
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST_F(FlatMove, FlatGoesWithDownloadAndAFolderKeepsItsWay) {
  const CliRun alone = RunCli({"images", "--flat"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_TRUE(Has(alone.err, "--flat goes with --download")) << alone.err;

  FaultServer source;
  source.Add("/b/file/a.jpg", {BodyReply(ImageBytes("jpeg", 3000, 1))});
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=\"/b/file/a.jpg\">"));
  ASSERT_EQ(RunCli({"images", "--download", "画像", "--base", source.base(), "--wait", "0"}).status, 0);
  const CliRun flat = RunCli({"images", "--download", "画像", "--flat", "--base", source.base(), "--wait", "0"});
  EXPECT_EQ(flat.status, 1);
  EXPECT_TRUE(Has(flat.err, "画像")) << flat.err;
  EXPECT_TRUE(Has(flat.err, "leave --flat out, or name another folder")) << flat.err;
  EXPECT_EQ(source.hits("/b/file/a.jpg"), 1);
}

TEST_F(FlatMove, TheSummaryNamesTheRenamedFilesAndTheLargest) {
  FaultServer source;
  source.Add("/b/file/a.jpg", {BodyReply(ImageBytes("jpeg", 3000, 1))});
  source.Add("/b/file/image/a.jpg", {BodyReply(ImageBytes("jpeg", 5000, 2))});
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=\"/b/file/a.jpg\"><img src=\"/b/file/image/a.jpg\">"));
  const CliRun run = RunCli({"images", "--download", "画像", "--flat", "--base", source.base(), "--wait", "0"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const std::string& shown : std::vector<std::string>{"files to upload: 2、合計 / in all 8,000 バイト / bytes\n", "largest file: a-2.jpg (5,000 バイト / bytes)\n",
        "files renamed (another image has the same name): 1\n  a-2.jpg  <-  " + source.base() + "/b/file/image/a.jpg\n",
        "FC2ブログ: 1 ファイルの上限は不明 / the limit of one file is not known\n",
        "hakobinger-cli export TARGET --image-base THAT_ADDRESS --images 画像\n"})
    EXPECT_TRUE(Has(run.out, shown)) << shown << "\n" << run.out;
  EXPECT_TRUE(fs::is_regular_file("画像/a-2.jpg"));
  EXPECT_FALSE(fs::exists("画像/b"));
}

}  // namespace
