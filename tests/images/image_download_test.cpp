// images --download's engine against a local server with the faults a real one has: what ends in the folder and in its manifest.
#include "image_download.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fault_table.h"
#include "file_io.h"
#include "image_download_fixture.h"
#include "mirror_path.h"
#include "run_lock.h"
#include "sha256.h"

namespace {

using std::chrono::milliseconds;
namespace fs = std::filesystem;

class DownloadFaults : public ImageDownloadFixture {
 protected:
  ImageDownloadResult RunWhole(const std::vector<std::string>& addresses) {
    PoliteFetcher fetcher(*client_, options_, [](milliseconds) {});
    std::ostringstream log;
    DownloadProgress progress(log, false, addresses.size());
    const ImageDownloadResult result = DownloadImages(addresses, folder_, fetcher, progress);
    EXPECT_TRUE(result.started) << result.reason;
    return result;
  }
  DownloadTally Run(const std::vector<std::string>& addresses) { return RunWhole(addresses).tally; }

};

const std::string kJpeg = ImageBytes("jpeg", 3000, 1);
const std::string kPng = ImageBytes("png", 2000, 2);
const std::string kGif = ImageBytes("gif", 1000, 3);

TEST_F(DownloadFaults, EachFaultEndsAsItShould) {
  const std::vector<FaultRow> rows = FaultRows();
  ServeFaultRows(server_);
  std::vector<std::string> addresses;
  for (const FaultRow& row : rows) addresses.push_back(server_.base() + row.requested);
  const DownloadTally tally = Run(addresses);
  EXPECT_EQ(tally.downloaded, 11u);
  EXPECT_EQ(tally.missing, 1u);
  EXPECT_EQ(tally.failed, 5u);
  const ImageManifest manifest = Manifest();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FaultRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const ImageRecord* record = manifest.Find(addresses[i]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(static_cast<int>(record->state), static_cast<int>(row.outcome)) << record->reason;
    if (row.outcome != FaultOutcome::Saved) continue;
    EXPECT_EQ(record->path, row.file);
    EXPECT_EQ(FileText(folder_ / fs::u8path(row.file)), row.bytes);
    EXPECT_EQ(record->size, row.bytes.size());
    EXPECT_EQ(record->sha256, Sha256Hex(row.bytes));
  }
  EXPECT_EQ(server_.hits("/b/file/500.jpg"), 5);
  EXPECT_EQ(server_.hits("/b/file/gone.jpg"), 1);
  EXPECT_NE(manifest.Find(server_.base() + "/b/file/page.jpg")->reason.find("not an image (text/html"), std::string::npos);
  // Nothing outside the folder, no temporary file left, nothing where a failed one would be.
  EXPECT_FALSE(fs::exists(scratch_.path() / "etc"));
  EXPECT_FALSE(fs::exists(folder_ / "b/file/500.jpg"));
  for (const auto& entry : fs::recursive_directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(DownloadFaults, AddressesThatDifferOnlyInCaseAreTwoFiles) {
  server_.Add("/b/file/Photo.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/photo.jpg", {BodyReply(kPng, "image/png")});
  const DownloadTally tally = Run({server_.base() + "/b/file/Photo.jpg", server_.base() + "/b/file/photo.jpg"});
  EXPECT_EQ(tally.downloaded, 2u);
  EXPECT_EQ(FileText(folder_ / "b/file/Photo.jpg"), kJpeg);
  EXPECT_EQ(FileText(folder_ / "b/file/photo~2.jpg"), kPng);
}

TEST_F(DownloadFaults, ASecondRunAsksOnlyForWhatFailed) {
  server_.Add("/b/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/flaky.jpg", {StatusReply(500), StatusReply(500), StatusReply(500), StatusReply(500), StatusReply(500), BodyReply(kPng, "image/png")});
  server_.Add("/b/gone.jpg", {StatusReply(410)});
  const std::vector<std::string> addresses = {server_.base() + "/b/a.jpg", server_.base() + "/b/flaky.jpg",
                                              server_.base() + "/b/gone.jpg"};
  DownloadTally first = Run(addresses);
  EXPECT_EQ(first.downloaded, 1u);
  EXPECT_EQ(first.failed, 1u);
  EXPECT_EQ(first.missing, 1u);
  const DownloadTally second = Run(addresses);
  EXPECT_EQ(second.alreadyThere, 1u);
  EXPECT_EQ(second.downloaded, 1u);
  EXPECT_EQ(second.missing, 1u);
  EXPECT_EQ(server_.hits("/b/a.jpg"), 1);
  EXPECT_EQ(server_.hits("/b/flaky.jpg"), 6);
  EXPECT_EQ(server_.hits("/b/gone.jpg"), 1);
  EXPECT_EQ(FileText(folder_ / "b/flaky.jpg"), kPng);
  // A file removed by hand since is fetched again.
  fs::remove(folder_ / "b/a.jpg");
  EXPECT_EQ(Run(addresses).downloaded, 1u);
  EXPECT_EQ(server_.hits("/b/a.jpg"), 2);
}

TEST_F(DownloadFaults, AManifestCutShortAndAPathLeadingOutAreNotBelieved) {
  fs::create_directories(folder_);
  ImageRecord outside;
  outside.address = server_.base() + "/b/a.jpg";
  outside.path = "../outside.jpg";
  outside.state = ImageState::Saved;
  outside.size = 3;
  ImageRecord cut;
  cut.address = server_.base() + "/b/c.jpg";
  cut.path = "b/c.jpg";
  cut.state = ImageState::Saved;
  const std::string cutLine = ImageRecordLine(cut);
  std::ofstream(folder_ / std::string(ImageManifestName), std::ios::binary)
      << ImageRecordLine(outside) << cutLine.substr(0, cutLine.size() - 5);
  std::ofstream(folder_ / "b.tmp-1a2b-3") << "left by a killed run";
  server_.Add("/b/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/c.jpg", {BodyReply(kGif, "image/gif")});
  const DownloadTally tally = Run({server_.base() + "/b/a.jpg", server_.base() + "/b/c.jpg"});
  EXPECT_EQ(tally.downloaded, 2u);
  EXPECT_EQ(FileText(folder_ / "b/a.jpg"), kJpeg);
  EXPECT_FALSE(fs::exists(folder_ / "b.tmp-1a2b-3"));
  EXPECT_EQ(Manifest().records().size(), 2u);
}

// A server gone quiet ends the run after a few addresses in a row with no answer (an error status
// after its retries included); an answer between them, a 404 too, starts the count again. The
// manifest keeps every address before the stop, and the next run asks only for the rest.
TEST_F(DownloadFaults, AddressesInARowWithNoAnswerEndTheRunAndTheNextGoesOn) {
  const FaultReply dropped = CutReply(kJpeg, 0);
  const std::vector<std::pair<std::string, FaultReply>> served = {
      {"/b/1.jpg", BodyReply(kJpeg)}, {"/b/2.jpg", dropped}, {"/b/3.jpg", StatusReply(503)}, {"/b/4.jpg", StatusReply(404)},
      {"/b/5.jpg", dropped},     {"/b/6.jpg", dropped},  {"/b/7.jpg", StatusReply(500)}, {"/b/8.jpg", BodyReply(kPng, "image/png")},
      {"/b/9.jpg", BodyReply(kGif, "image/gif")}};
  std::vector<std::string> addresses;
  for (const auto& [path, reply] : served) {
    server_.Add(path, {reply});
    addresses.push_back(server_.base() + path);
  }
  const ImageDownloadResult first = RunWhole(addresses);
  EXPECT_TRUE(first.serverSilent);
  EXPECT_EQ(first.notTried, 2u);
  EXPECT_EQ(first.tally.downloaded, 1u);
  EXPECT_EQ(first.tally.missing, 1u);
  EXPECT_EQ(first.tally.failed, 5u);
  EXPECT_FALSE(first.tally.whole());
  EXPECT_EQ(server_.hits("/b/7.jpg"), options_.maxTries);
  EXPECT_EQ(server_.hits("/b/8.jpg"), 0);
  EXPECT_EQ(server_.hits("/b/9.jpg"), 0);
  EXPECT_EQ(Manifest().records().size(), 7u);

  for (const char* path : {"/b/2.jpg", "/b/3.jpg", "/b/5.jpg", "/b/6.jpg", "/b/7.jpg"}) server_.Add(path, {BodyReply(kJpeg)});
  const ImageDownloadResult second = RunWhole(addresses);
  EXPECT_FALSE(second.serverSilent);
  EXPECT_EQ(second.tally.alreadyThere, 1u);
  EXPECT_EQ(second.tally.missing, 1u);
  EXPECT_EQ(second.tally.downloaded, 7u);
  EXPECT_EQ(server_.hits("/b/1.jpg"), 1);
  EXPECT_EQ(FileText(folder_ / "b/9.jpg"), kGif);
  EXPECT_EQ(Manifest().records().size(), 9u);
}

// Nothing listening at all: refused connections stop the run as soon.
TEST_F(DownloadFaults, AServerThatIsNotThereEndsTheRunAfterAFewAddresses) {
  const int port = [] {
    FaultServer gone;
    return gone.port();
  }();
  std::vector<std::string> addresses;
  for (int n = 1; n <= 6; ++n) addresses.push_back("http://127.0.0.1:" + std::to_string(port) + "/b/" + std::to_string(n) + ".jpg");
  const ImageDownloadResult result = RunWhole(addresses);
  EXPECT_TRUE(result.serverSilent);
  EXPECT_EQ(result.notTried, 3u);
  EXPECT_EQ(result.tally.failed, 3u);
  const ImageManifest manifest = Manifest();
  ASSERT_EQ(manifest.records().size(), 3u);
  for (const ImageRecord& record : manifest.records()) EXPECT_EQ(record.state, ImageState::Failed) << record.address;
}

// Links planted in the folder before a run, where the download would write: each is refused with its
// path named, before anything is asked for or written through it; the folder itself may be a link.
TEST_F(DownloadFaults, ALinkWhereTheDownloadWouldWriteIsRefusedWithItsPath) {
  struct Case {
    const char* what;
    std::string link;    // below the folder
    bool toFolder;       // the link points at a folder outside (else at a file outside)
    int requests;        // asked for before the refusal
  };
  const Case cases[] = {
      {"the manifest", std::string(ImageManifestName), false, 0},
      {"the run's lock", std::string(RunLockName), false, 0},
      {"a folder of the images", "b", true, 0},
      {"a folder below", "b/file", true, 0},
      {"an image's name", "b/file/2.jpg", false, 1},
  };
  server_.Add("/b/file/1.jpg", {BodyReply(kJpeg)});
  server_.Add("/b/file/2.jpg", {BodyReply(kPng, "image/png")});
  const std::vector<std::string> addresses = {server_.base() + "/b/file/1.jpg", server_.base() + "/b/file/2.jpg"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::remove_all("outside");
    fs::create_directories("outside/folder");
    std::ofstream("outside/file", std::ios::binary) << "outside";
    fs::create_directories((folder_ / c.link).parent_path());
    if (c.toFolder) fs::create_directory_symlink(fs::absolute("outside/folder"), folder_ / c.link);
    else fs::create_symlink(fs::absolute("outside/file"), folder_ / c.link);
    const int before = server_.hits("/b/file/1.jpg") + server_.hits("/b/file/2.jpg");

    PoliteFetcher fetcher(*client_, options_, [](milliseconds) {});
    std::ostringstream log;
    DownloadProgress progress(log, false, addresses.size());
    const ImageDownloadResult result = DownloadImages(addresses, folder_, fetcher, progress);

    EXPECT_TRUE(result.linkInTheWay);
    EXPECT_TRUE(!result.started || result.writeFailed);
    EXPECT_EQ(result.failedPath, PathToUtf8(folder_ / fs::path(c.link)));
    EXPECT_EQ(result.reason, SystemReason(kLinkInTheWayError));
    EXPECT_EQ(server_.hits("/b/file/1.jpg") + server_.hits("/b/file/2.jpg") - before, c.requests);
    EXPECT_EQ(FileText("outside/file"), "outside");
    EXPECT_TRUE(fs::is_empty("outside/folder"));
    EXPECT_TRUE(fs::is_symlink(folder_ / c.link));
  }
  // The folder itself is the user's to choose.
  fs::remove_all(folder_);
  fs::create_directory_symlink(fs::absolute("outside/folder"), folder_);
  EXPECT_EQ(Run(addresses).downloaded, 2u);
  EXPECT_EQ(FileText("outside/folder/b/file/2.jpg"), kPng);
}

// Records no download writes, left by hand or by an older program: each image gets a place of its own
// instead of failing on every run, and the manifest stays the manifest.
TEST_F(DownloadFaults, ARecordWhosePathCannotBeTheImagesGetsAPlaceOfItsOwn) {
  fs::create_directories(folder_ / "x");
  std::ofstream(folder_ / "x/y.png", std::ios::binary) << kPng;
  ImageRecord own;
  own.address = server_.base() + "/a.jpg";
  own.path = std::string(ImageManifestName);
  own.state = ImageState::Failed;
  ImageRecord folderFile;  // "x" as a file, while x/y.png is saved below the folder x
  folderFile.address = server_.base() + "/x";
  folderFile.path = "x";
  folderFile.state = ImageState::Failed;
  ImageRecord below;
  below.address = server_.base() + "/x/y.png";
  below.path = "x/y.png";
  below.state = ImageState::Saved;
  below.size = kPng.size();
  std::ofstream(folder_ / std::string(ImageManifestName), std::ios::binary)
      << ImageRecordLine(own) << ImageRecordLine(folderFile) << ImageRecordLine(below);
  const std::string longName = "/b/" + std::string(300, 'n') + ".gif";
  server_.Add("/a.jpg", {BodyReply(kJpeg)});
  server_.Add("/x", {BodyReply(kGif, "image/gif")});
  server_.Add("/x/y.png", {BodyReply(kPng, "image/png")});
  server_.Add(longName, {BodyReply(kGif, "image/gif")});
  const std::vector<std::string> addresses = {server_.base() + "/a.jpg", server_.base() + "/x", server_.base() + "/x/y.png",
                                              server_.base() + longName};
  const ImageDownloadResult result = RunWhole(addresses);
  EXPECT_FALSE(result.writeFailed) << result.failedPath << ": " << result.reason;
  EXPECT_EQ(result.tally.downloaded, 3u);
  EXPECT_EQ(result.tally.alreadyThere, 1u);
  EXPECT_EQ(server_.hits("/x/y.png"), 0);
  const ImageManifest manifest = Manifest();
  EXPECT_EQ(manifest.Find(addresses[0])->path, "a.jpg");
  EXPECT_EQ(manifest.Find(addresses[1])->path, "x~2");
  EXPECT_EQ(FileText(folder_ / "x~2"), kGif);
  const std::string longPath = manifest.Find(addresses[3])->path;
  EXPECT_LE(longPath.size() - 2, kLongestMirrorName) << longPath;
  EXPECT_EQ(FileText(folder_ / fs::u8path(longPath)), kGif);
  // The next run finds them all where this one put them.
  EXPECT_EQ(Run(addresses).alreadyThere, 4u);
}

// A second run into a folder that a run is writing in is refused at once; once the first is over, it goes.
TEST_F(DownloadFaults, ASecondRunIntoTheSameFolderIsRefusedAtOnce) {
  server_.Add("/b/1.jpg", {BodyReply(kJpeg)});
  fs::create_directories(folder_);
  FolderRunLock first;
  ASSERT_EQ(first.Take(folder_).outcome, RunLockOutcome::Taken);
  PoliteFetcher fetcher(*client_, options_, [](milliseconds) {});
  std::ostringstream log;
  DownloadProgress progress(log, false, 1);
  const ImageDownloadResult refused = DownloadImages({server_.base() + "/b/1.jpg"}, folder_, fetcher, progress);
  EXPECT_FALSE(refused.started);
  EXPECT_NE(refused.refusal.find("another download is writing in " + PathToUtf8(folder_)), std::string::npos)
      << refused.refusal;
  EXPECT_EQ(server_.hits("/b/1.jpg"), 0);
  EXPECT_FALSE(fs::exists(folder_ / std::string(ImageManifestName)));
  first.Release();
  EXPECT_EQ(Run({server_.base() + "/b/1.jpg"}).downloaded, 1u);
}

}  // namespace
