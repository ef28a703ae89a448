// images --download --flat's engine against a local server: one folder of uniquely named files, each image once, kept across runs.
#include "image_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "file_io.h"
#include "flat_folder_summary.h"
#include "image_download_fixture.h"
#include "image_map.h"
#include "run_lock.h"

namespace {

using std::chrono::milliseconds;
namespace fs = std::filesystem;

// Runs the downloader against the fixture's local server and looks at what it leaves in folder_:
// the image files, the record and the table of new addresses. A test first gives the server its
// replies, then calls Run with paths in the order they are to be listed, and reads the folder back
// through the helpers. Calling Run again with folder_ unchanged acts out a later run, which finds
// the names and the layout of the earlier one.
class FlatDownload : public ImageDownloadFixture {
 protected:
  // The order of paths matters, because the address listed first gets the plain name. The
  // fetcher's wait is replaced by a function that does nothing, so its pauses take no time.
  ImageDownloadResult Run(const std::vector<std::string>& paths, ImageLayout layout = ImageLayout::Flat) {
    std::vector<std::string> addresses;
    for (const std::string& path : paths) addresses.push_back(server_.base() + path);
    PoliteFetcher fetcher(*client_, options_, [](milliseconds) {});
    std::ostringstream log;
    DownloadProgress progress(log, false, addresses.size());
    return DownloadImages(addresses, folder_, fetcher, progress, layout);
  }

  // Reads the record from disk at each call, so it shows what the last run saved. "(none)" means
  // the address has no record at all, which an empty path would not tell.
  std::string PathOf(const std::string& path) {
    const ImageManifest manifest = Manifest();
    const ImageRecord* record = manifest.Find(server_.base() + path);
    return record ? record->path : "(none)";
  }
  // Every name directly in the folder; a subfolder fails the test.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      EXPECT_TRUE(entry.is_regular_file()) << entry.path();
      names.push_back(PathToUtf8(entry.path().filename()));
    }
    // A directory is listed in no fixed order. Sorting by bytes puts capitals first and '-' before
    // '.', so A-3.jpg, a-2.jpg, a.jpg, with the Japanese name last.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The four bodies must differ: equal bytes would be kept as one file, and no renaming would be
// seen.
const std::string kJpeg = ImageBytes("jpeg", 3000, 1);
const std::string kJpeg2 = ImageBytes("jpeg", 2500, 2);
const std::string kJpeg3 = ImageBytes("jpeg", 2000, 3);
const std::string kPng = ImageBytes("png", 1000, 4);

TEST_F(FlatDownload, NamesFromSubfoldersMeetInOneFolderAndTheLaterListedIsRenamed) {
  server_.Add("/b/file/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/image/a.jpg", {BodyReply(kJpeg2)});
  server_.Add("/b/file/undefined/A.jpg", {BodyReply(kJpeg3)});
  server_.Add("/b/file/image/日本.png", {BodyReply(kPng, "image/png")});
  // A.jpg is third to ask for a name that differs from a.jpg by case alone, so it becomes A-3.jpg
  // and keeps its capital. The encoded path is saved under its decoded name.
  const ImageDownloadResult result =
      Run({"/b/file/a.jpg", "/b/file/image/a.jpg", "/b/file/undefined/A.jpg", "/b/file/image/%E6%97%A5%E6%9C%AC.png"});
  ASSERT_TRUE(result.started) << result.reason;
  EXPECT_EQ(result.tally.downloaded, 4u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A-3.jpg", "a-2.jpg", "a.jpg", std::string(ImageMapName),
                                               std::string(ImageManifestName), "日本.png"}));
  EXPECT_EQ(FileText(folder_ / "a.jpg"), kJpeg);
  EXPECT_EQ(FileText(folder_ / "a-2.jpg"), kJpeg2);
  EXPECT_EQ(FileText(folder_ / "A-3.jpg"), kJpeg3);
  EXPECT_EQ(FileText(folder_ / fs::u8path("日本.png")), kPng);
  EXPECT_EQ(Manifest().layout(), ImageLayout::Flat);

  const FlatFolderSummary summary = SummarizeFlatFolder(Manifest());
  // The folder holds six files, but the table and the record are not images and are left out.
  EXPECT_EQ(summary.files, 4u);
  EXPECT_EQ(summary.bytes, kJpeg.size() + kJpeg2.size() + kJpeg3.size() + kPng.size());
  EXPECT_EQ(summary.largest.name, "a.jpg");
  ASSERT_EQ(summary.renamed.size(), 2u);
  EXPECT_EQ(summary.renamed[0].name, "a-2.jpg");
  EXPECT_EQ(summary.renamed[1].name, "A-3.jpg");
}

TEST_F(FlatDownload, ANameOnceChosenIsKeptWhenTheListChangesOrder) {
  server_.Add("/b/file/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/image/a.jpg", {BodyReply(kJpeg2)});
  // Alone in its list, the image from the subfolder gets the plain name, which the later run must
  // not take away.
  ASSERT_TRUE(Run({"/b/file/image/a.jpg"}).started);
  EXPECT_EQ(PathOf("/b/file/image/a.jpg"), "a.jpg");
  // The next run lists the other first: it is the one renamed, and nothing is fetched twice.
  const ImageDownloadResult second = Run({"/b/file/a.jpg", "/b/file/image/a.jpg"});
  EXPECT_EQ(second.tally.downloaded, 1u);
  EXPECT_EQ(second.tally.alreadyThere, 1u);
  EXPECT_EQ(PathOf("/b/file/image/a.jpg"), "a.jpg");
  EXPECT_EQ(PathOf("/b/file/a.jpg"), "a-2.jpg");
  EXPECT_EQ(FileText(folder_ / "a.jpg"), kJpeg2);
  EXPECT_EQ(FileText(folder_ / "a-2.jpg"), kJpeg);
  // Still one request after two runs: the file was found by its record.
  EXPECT_EQ(server_.hits("/b/file/image/a.jpg"), 1);
}

TEST_F(FlatDownload, TheSameBytesUnderTwoAddressesAreOneFile) {
  server_.Add("/b/file/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/image/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/copy.jpg", {BodyReply(kJpeg)});
  const ImageDownloadResult result = Run({"/b/file/a.jpg", "/b/file/image/a.jpg", "/b/file/copy.jpg"});
  // Whether two images are the same is known from their bytes, so all three are fetched, though
  // one file remains.
  EXPECT_EQ(result.tally.downloaded, 3u);
  EXPECT_TRUE(result.tally.whole());
  EXPECT_EQ(PathOf("/b/file/image/a.jpg"), "a.jpg");
  EXPECT_EQ(PathOf("/b/file/copy.jpg"), "a.jpg");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", std::string(ImageMapName), std::string(ImageManifestName)}));
  EXPECT_EQ(SummarizeFlatFolder(Manifest()).files, 1u);
  // A second run finds all three there.
  EXPECT_EQ(Run({"/b/file/a.jpg", "/b/file/image/a.jpg", "/b/file/copy.jpg"}).tally.alreadyThere, 3u);
}

TEST_F(FlatDownload, AFolderKeepsItsLayoutForGood) {
  server_.Add("/b/file/a.jpg", {BodyReply(kJpeg)});
  ASSERT_TRUE(Run({"/b/file/a.jpg"}, ImageLayout::Mirrored).started);
  const ImageDownloadResult flat = Run({"/b/file/a.jpg"}, ImageLayout::Flat);
  EXPECT_FALSE(flat.started);
  // The refusal reports the layout the folder already has, not the one asked for.
  EXPECT_EQ(flat.folderLayout, ImageLayout::Mirrored);
  EXPECT_NE(flat.reason.find("--flat"), std::string::npos) << flat.reason;
  EXPECT_EQ(Manifest().layout(), ImageLayout::Mirrored);

  // The helpers read folder_ too, so from here on they look at the new, still missing folder.
  folder_ = fs::current_path() / "flat";
  ASSERT_TRUE(Run({"/b/file/a.jpg"}, ImageLayout::Flat).started);
  const ImageDownloadResult mirrored = Run({"/b/file/a.jpg"}, ImageLayout::Mirrored);
  EXPECT_FALSE(mirrored.started);
  EXPECT_EQ(mirrored.folderLayout, ImageLayout::Flat);
  // One request for each run that started; the two refused runs asked the server for nothing.
  EXPECT_EQ(server_.hits("/b/file/a.jpg"), 2);
}

TEST_F(FlatDownload, TheStartingTableListsEveryFileAndKeepsWhatTheUserFilledIn) {
  server_.Add("/b/file/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/b.jpg", {BodyReply(kJpeg2)});
  ASSERT_TRUE(Run({"/b/file/a.jpg"}).started);
  const fs::path table = folder_ / std::string(ImageMapName);
  std::string text = FileText(table);
  EXPECT_NE(text.find("\na.jpg\t\n"), std::string::npos) << text;
  // The user fills in a line; the next run adds the new name and keeps the line.
  text.replace(text.find("a.jpg\t\n"), 7, "a.jpg\thttps://img.example/x1.jpg\n");
  // Binary mode keeps the line ends as they are. The unnamed stream closes at the end of this
  // statement, so the table is complete before the next run reads it.
  std::ofstream(table, std::ios::binary) << text;
  ASSERT_TRUE(Run({"/b/file/a.jpg", "/b/file/b.jpg"}).started);
  const std::string after = FileText(table);
  // The new line is appended and every byte before it stays, the user's address included.
  EXPECT_EQ(after, text + "b.jpg\t\n");
  ImageMap map;
  ASSERT_TRUE(map.Read(table).read);
  EXPECT_EQ(map.Find(server_.base() + "/b/file/a.jpg", "a.jpg"), "https://img.example/x1.jpg");
  // A line not filled in yet is found with an empty new address.
  EXPECT_EQ(map.Find(server_.base() + "/b/file/b.jpg", "b.jpg"), "");
}

}  // namespace
