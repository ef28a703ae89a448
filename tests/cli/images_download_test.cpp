// hakobinger-cli images --download and export --image-base against local servers, as a user runs them: output, exit statuses, files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fault_table.h"
#include "file_io.h"
#include "quick_cli_test.h"
#include "run_cli.h"
#include "run_lock.h"
#include "scratch_directory.h"
#include "server_silence.h"
#include "sha256.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Runs the image download and the export's address rewrite against servers inside the test and
// checks the output, the exit status, the saved files and the requests the servers counted. A test
// writes a page of image addresses to divorez_uvodez.txt, downloads into a folder and often
// repeats the command, because the folder's manifest carries the results from one run to the next.
// The export then uses that manifest to decide which addresses to replace and with which file
// names. SlowImages adds delayed answers, so that a run in the background can be stopped part way.
constexpr std::string_view kManifest = "hakobinger-images.tsv";

// The retries and the timeout of the tool, made short for a local server.
class CliImagesDownload : public QuickCliTest {};

// Counts occurrences that do not overlap, since the search goes on behind each match. The searched
// text must not be empty: the position would then never advance and the loop would not end.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++count;
  return count;
}

// Looks through subfolders too, as images are saved below the folder in the directories of their
// address. The folder must exist, or the iterator throws.
bool HasTemporaryFile(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

TEST_F(CliImagesDownload, TheFaultTableThroughTheToolAndASecondRun) {
  FaultServer server;
  ServeFaultRows(server);
  std::string page;
  const std::vector<FaultRow> rows = FaultRows();
  // All rows go into one page, so a single run meets each kind of answer and has to carry on after
  // the bad ones.
  for (const FaultRow& row : rows) page += "<img src=\"" + row.requested + "\">";
  WriteBytes("divorez_uvodez.txt", Entry(1, page));
  const CliRun run = RunCli({"images", "--download", "画像", "--base", server.base(), "--wait", "0"});
  // One missing and five failed images are enough for status 1, although eleven were saved;
  // standard error stays empty because the summary on standard output reports them.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  // To a pipe: a line per file, then the summary, what is not there and the next step.
  EXPECT_EQ(Count(run.out, "] 取得 / got "), 11u) << run.out;
  for (const char* shown : {"ダウンロードした / downloaded: 11 (", "前からあった / already there: 0\n",
                            "元にない (404) / missing at the source: 1\n", "失敗 / failed: 5\n", "まだないもの / not there:\n",
                            "not an image (text/html", "Run the same command again to try only what is not there yet.",
                            "hakobinger-cli export TARGET --image-base URL --images 画像\n"})
    EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
  for (const FaultRow& row : rows) {
    if (row.outcome != FaultOutcome::Saved) continue;
    EXPECT_EQ(ReadBytes("画像/" + row.file), row.bytes) << row.name;
  }
  // The same command with its values joined by an equals sign, which must name the same folder and
  // server. The eleven saved files now count as already there.
  const CliRun again = RunCli({"images", "--download=画像", "--base=" + server.base(), "--wait=0"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("前からあった / already there: 11\n"), std::string::npos) << again.out;
  // The count covers both runs, so the second one must have known of the 404 from the first.
  EXPECT_EQ(server.hits("/b/file/gone.jpg"), 1) << "a 404 is not asked again";
  EXPECT_FALSE(HasTemporaryFile("画像"));
}

TEST_F(CliImagesDownload, EveryImageThereExitsWithZeroAndSaysWhatToDoNext) {
  FaultServer server;
  FaultReply image;
  image.body = ImageBytes("png", 500, 9);
  image.contentType = "image/png";
  server.Add("/b/file/a.png", {image});
  // Upper-case attribute, blanks around the equals sign and no quotes: the address still has to be
  // found, and resolved against --base.
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img SRC = /b/file/a.png>"));
  const CliRun run = RunCli({"images", "--download", "out", "--base", server.base(), "--wait", "0"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("Run the same command again"), std::string::npos);
  EXPECT_NE(run.out.find("次にすること / What to do now:\n"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes("out/b/file/a.png"), image.body);
  const std::string manifest = ReadBytes("out/" + std::string(kManifest));
  // A record is separated by tabs: address, path in the folder, outcome, HTTP status, size in
  // bytes and SHA-256. Here the size is the 500 asked of ImageBytes.
  EXPECT_NE(manifest.find(server.base() + "/b/file/a.png\tb/file/a.png\tsaved\t200\t500\t" + Sha256Hex(image.body)),
            std::string::npos)
      << manifest;
  // Without --download the same address is listed, resolved against the source.
  EXPECT_EQ(RunCli({"images", "--base", server.base()}).out, server.base() + "/b/file/a.png\n");
}

// One image written in every form a page may give it: listed once, asked for once, one file.
TEST_F(CliImagesDownload, TheSameAddressInOtherFormsIsOneImage) {
  FaultServer server;
  const std::string image = ImageBytes("png", 300, 4);
  server.Add("/b/file/a.png", {BodyReply(image, "image/png")});
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());
  // Five spellings of one address: absolute, upper-case scheme, without scheme, path only, and
  // https. The test server's own base decides the scheme that is listed and asked for, so the
  // https form causes no second request.
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=\"http://" + hostAndPort + "/b/file/a.png\">"
                                            "<img src=\"HTTP://" + hostAndPort + "/b/file/a.png\">"
                                            "<img src=\"//" + hostAndPort + "/b/file/a.png\"><img src=/b/file/a.png>"
                                            "<img src=\"https://" + hostAndPort + "/b/file/a.png\">"));
  EXPECT_EQ(RunCli({"images", "--base", server.base()}).out, server.base() + "/b/file/a.png\n");
  const CliRun run = RunCli({"images", "--download", "d", "--base", server.base(), "--wait", "0"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(server.hits("/b/file/a.png"), 1);
  EXPECT_EQ(ReadBytes("d/b/file/a.png"), image);
  EXPECT_EQ(Count(ReadBytes("d/" + std::string(kManifest)), "\tsaved\t"), 1u);
  // A name with ~2 is what a second image gets when its name is taken; it would show that one of
  // the spellings had been treated as another image.
  EXPECT_FALSE(fs::exists("d/b/file/a~2.png"));
}

// The image host's robots.txt, asked once a run: what it forbids is not asked for, and the run says so.
TEST_F(CliImagesDownload, TheImageHostsRobotsTxtIsAskedOnceAndObeyed) {
  FaultServer server;
  // The first group applies to all programs and closes only /b/private/. The second closes
  // everything, but for a program of another name, so applying it here would wrongly stop both
  // permitted images.
  server.Add("/robots.txt", {BodyReply("User-agent: *\nDisallow: /b/private/\n\nUser-agent: other\nDisallow: /\n", "text/plain")});
  const std::string image = ImageBytes("png", 300, 4);
  for (const char* path : {"/b/file/a.png", "/b/file/b.png", "/b/private/c.png"}) server.Add(path, {BodyReply(image, "image/png")});
  // The forbidden image stands in the middle, so b.png also shows that the run goes on after
  // skipping one.
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=/b/file/a.png><img src=/b/private/c.png><img src=/b/file/b.png>"));
  const std::vector<std::string> words = {"images", "--download", "d", "--base", server.base(), "--wait", "0"};
  CliRun run = RunCli(words);
  // A forbidden image is still one that is not in the folder, hence status 1 and not 0.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(server.hits("/robots.txt"), 1);
  EXPECT_EQ(server.hits("/b/private/c.png"), 0);
  EXPECT_EQ(ReadBytes("d/b/file/b.png"), image);
  EXPECT_NE(run.out.find(server.base() + "/b/private/c.png  robots.txt が断っています / forbidden by " + server.base() +
                         "/robots.txt\n"),
            std::string::npos)
      << run.out;
  // Each run asks again: a robots.txt changed since is obeyed.
  server.Add("/robots.txt", {StatusReply(404)});
  run = RunCli(words);
  // A 404 for robots.txt means no restrictions. The image skipped before is now fetched, so being
  // forbidden was not kept as a final result as a 404 is.
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(server.hits("/robots.txt"), 2);
  EXPECT_EQ(server.hits("/b/private/c.png"), 1);
}

// Another run is writing in the folder: this one stops at once and says so, and asks for nothing.
TEST_F(CliImagesDownload, ASecondRunIntoTheSameFolderIsRefusedAtOnce) {
  FaultServer server;
  server.Add("/b/file/a.png", {BodyReply(ImageBytes("png", 300, 4), "image/png")});
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=/b/file/a.png>"));
  fs::create_directories("画像");
  FolderRunLock running;
  // The test itself holds the lock that a running download would hold. An assertion, because
  // without the lock the refusal below would have no cause.
  ASSERT_EQ(running.Take("画像").outcome, RunLockOutcome::Taken);
  const std::vector<std::string> words = {"images", "--download", "画像", "--base", server.base(), "--wait", "0"};
  CliRun run = RunCli(words);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "hakobinger-cli: 別のダウンロードが 画像 に書いています / another download is writing in 画像\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(server.hits("/b/file/a.png"), 0);
  // With the lock given back the same command succeeds, so the refusal came from the lock alone
  // and left nothing behind that blocks a later run.
  running.Release();
  run = RunCli(words);
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(CliImagesDownload, ABaseThatIsNoSchemeHostAndPortIsWrongUsage) {
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=\"/a.jpg\">"));
  WriteBytes("a/0", Entry(1, "<img src=\"/a.jpg\">"));
  // The bad values are a quote in the host, a path, a query, a scheme that is not for the web, a
  // negative or exponent wait and a blank in the image base. The others are options without their
  // partner: --wait needs --download, --images needs --image-base, and --image-base needs
  // --images.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"merge", "--base", "https://a\"b.com", "a/0"}, {"check", "--base", "https://fanblogs.jp/blog"},
        {"images", "--base=https://fanblogs.jp?x=1"}, {"export", "fc2", "--base", "ftp://fanblogs.jp"},
        {"images", "--wait", "1"}, {"images", "--download", "d", "--wait", "-1"}, {"images", "--download", "d", "--wait", "1e3"},
        {"export", "fc2", "--images", "d"}, {"export", "fc2", "--image-base", "https://example.com/a b"},
        {"export", "fc2", "--image-base", "https://example.com/images"},
        {"export", "fc2", "--image-base", "example.com"}}) {
    const CliRun run = RunCli(words);
    EXPECT_EQ(run.status, 2) << words[1] << " " << words.back() << "\n" << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The page given to merge exists and could be merged, so the missing output shows that the base
  // was refused before any work was done. The same holds for the download folder below.
  EXPECT_FALSE(fs::exists(PathFromUtf8("パイルダーオン.txt")));
  EXPECT_FALSE(fs::exists("d"));
}

// A server that stops answering half way: the run ends a few addresses later, says so and what to
// do, and the same command once the server is back gets only the rest.
TEST_F(CliImagesDownload, AServerThatStopsAnsweringEndsTheRunAndTheSameCommandGoesOn) {
  FaultServer server;
  const std::vector<std::string> paths = ServeGeneratedImages(server, 20, 2000);
  FaultReply dropped;
  dropped.body = ImageBytes("jpeg", 2000, 99);
  dropped.cutAfter = 0;  // the answer's head, then the connection closes
  // Adding a path again replaces its answer: the first ten addresses stay good and the last ten
  // break off.
  for (std::size_t i = 10; i < paths.size(); ++i) server.Add(paths[i], {dropped});
  std::string page;
  for (const std::string& path : paths) page += "<img src=\"" + path + "\">";
  WriteBytes("divorez_uvodez.txt", Entry(1, page));
  const std::vector<std::string> words = {"images", "--download", "img", "--base", server.base(), "--wait", "0"};
  CliRun run = RunCli(words);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  // Three addresses failing in a row end the run. Of 20, ten are saved and three failed, which
  // leaves 7 not tried.
  EXPECT_EQ(run.err, "\nまだ試していない / not tried yet: 7\n" + ServerSilenceText());
  EXPECT_NE(run.out.find("ダウンロードした / downloaded: 10 ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("失敗 / failed: 3\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("次にすること"), std::string::npos) << "nothing to upload before the rest is there";
  // Index 13 is the first address after the ten saved and the three failed; from there on the
  // server must not have been asked at all.
  for (std::size_t i = 13; i < paths.size(); ++i) EXPECT_EQ(server.hits(paths[i]), 0) << paths[i];
  const std::string manifest = ReadBytes("img/" + std::string(kManifest));
  EXPECT_EQ(Count(manifest, "\tsaved\t"), 10u) << manifest;
  EXPECT_EQ(Count(manifest, "\tfailed\t"), 3u) << manifest;

  // Puts the good answers back for all twenty paths, as if the server had recovered.
  ServeGeneratedImages(server, 20, 2000);
  run = RunCli(words);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // These ten are the three that failed and the seven never tried: a failure is tried again by the
  // next run, unlike a 404.
  EXPECT_NE(run.out.find("ダウンロードした / downloaded: 10 ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("前からあった / already there: 10\n"), std::string::npos) << run.out;
  // The generated images are numbered from 1, so path i holds the bytes for i + 1. The paths begin
  // with a slash and can be joined to the folder name directly.
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(ReadBytes("img" + paths[i]), ImageBytes("jpeg", 2000, static_cast<unsigned>(i + 1))) << paths[i];
  EXPECT_FALSE(HasTemporaryFile("img"));
}

// Nothing listening where the images are: refused connections end the run as soon.
TEST_F(CliImagesDownload, AServerThatIsNotThereEndsTheRunAfterAFewAddresses) {
  // The server picks a port and is destroyed when the lambda returns, which yields a port number
  // where nothing listens any more.
  const int port = [] {
    FaultServer gone;
    return gone.port();
  }();
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=/1.jpg><img src=/2.jpg><img src=/3.jpg><img src=/4.jpg>"));
  const CliRun run =
      RunCli({"images", "--download", "img", "--base", "http://127.0.0.1:" + std::to_string(port), "--wait", "0"});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  // The limit of three applies to refused connections as well: of four addresses three fail and
  // one is left.
  EXPECT_EQ(run.err, "\nまだ試していない / not tried yet: 1\n" + ServerSilenceText());
  EXPECT_EQ(Count(ReadBytes("img/" + std::string(kManifest)), "\tfailed\t"), 3u);
}

// Waits until the manifest in folder holds at least lines records.
void WaitForRecords(const fs::path& folder, std::size_t lines) {
  // Polls up to 2000 times with 5 ms between, so it gives up after about ten seconds. The error
  // code keeps exists from throwing while the download has not yet made its folder.
  for (int i = 0; i < 2000; ++i) {
    std::error_code error;
    if (fs::exists(folder / kManifest, error) && Count(ReadBytes(folder / kManifest), "\tsaved\t") >= lines) return;
    std::this_thread::sleep_for(milliseconds(5));
  }
  // FAIL returns from this function only, which must therefore return void; the caller goes on, so
  // InterruptAfter still signals and collects its child.
  FAIL() << "no progress in " << folder;
}

// Fixture with forty images that each take at least 20 ms to answer, which leaves time to stop a
// run between the first records and the last. InterruptAfter stops it, and the server counts
// requests across the stopped run and the one after it.
class SlowImages : public CliImagesDownload {
 protected:
  static constexpr int kImages = 40;
  void SetUp() override {
    // The base class prepares its settings first; the page written below relies on them being in
    // place.
    CliImagesDownload::SetUp();
    std::string page;
    for (int n = 0; n < kImages; ++n) {
      const std::string path = "/b/file/" + std::to_string(n) + ".jpg";
      FaultReply reply;
      // The number is also the seed of the image, so a file saved under another image's name would
      // differ in its bytes.
      reply.body = ImageBytes("jpeg", 4000, static_cast<unsigned>(n));
      reply.delay = milliseconds(20);
      server_.Add(path, {reply});
      page += "<img src='" + server_.base() + path + "'>";
    }
    WriteBytes("divorez_uvodez.txt", Entry(1, page));
  }
  // Starts the download in the background, sends SIGNAL once RECORDS entries are in the manifest and returns
  // the wait status.
  // What it printed is in out_ and err_.
  int InterruptAfter(int records, int signal) {
    const fs::path printed = MakeFreshFolder("hakobinger-images-stop");
    const pid_t child = StartCliInBackground({"images", "--download", "d", "--base", server_.base(), "--wait", "0"}, printed);
    WaitForRecords("d", records);
    kill(child, signal);
    int status = 0;
    // Waiting comes before reading: only once the child has ended are its two output files
    // complete. It also collects the child, so no zombie process stays behind.
    waitpid(child, &status, 0);
    out_ = ReadBytes(printed / "out");
    err_ = ReadBytes(printed / "err");
    fs::remove_all(printed);
    return status;
  }
  std::string out_, err_;
  // Sums the requests for all images since the server started, including those of the interrupted
  // run, so a repeated download raises the total above kImages.
  int TotalHits() {
    int hits = 0;
    for (int n = 0; n < kImages; ++n) hits += server_.hits("/b/file/" + std::to_string(n) + ".jpg");
    return hits;
  }
  FaultServer server_;
};

TEST_F(SlowImages, AResumedRunAfterAKillDownloadsOnlyWhatIsMissing) {
  // SIGKILL cannot be caught, so the tool gets no chance to tidy up; whatever it needs to resume
  // must already be on disk.
  const int status = InterruptAfter(10, SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(status));
  const int before = TotalHits();
  // If every image had been asked for before the kill, the resumed run would have little left to
  // prove.
  ASSERT_LT(before, kImages);
  const CliRun run = RunCli({"images", "--download", "d", "--base", server_.base(), "--wait", "0"});
  EXPECT_EQ(run.status, 0) << run.out;
  // At most the one in flight at the kill is asked for twice.
  EXPECT_LE(TotalHits(), kImages + 1);
  // A file half written at the kill may have stayed behind; after the resumed run no such file may
  // be left.
  EXPECT_FALSE(HasTemporaryFile("d"));
  for (int n = 0; n < kImages; ++n)
    EXPECT_EQ(ReadBytes("d/b/file/" + std::to_string(n) + ".jpg"), ImageBytes("jpeg", 4000, static_cast<unsigned>(n)));
}

TEST_F(SlowImages, CtrlCLeavesTheManifestWholeAndNoTemporaryFile) {
  const int status = InterruptAfter(5, SIGINT);
  // The tool prints its summary and then still ends by the signal itself, not by an exit status,
  // so that a calling shell can tell it was interrupted.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  // The summary so far, what is left and how to go on.
  EXPECT_NE(out_.find("ダウンロードした / downloaded: "), std::string::npos) << out_;
  EXPECT_NE(out_.find("前からあった / already there: 0\n"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("次にすること"), std::string::npos) << out_;
  EXPECT_NE(err_.find("まだ試していない / not tried yet: "), std::string::npos) << err_;
  EXPECT_TRUE(err_.ends_with("Interrupted: run the same command again to go on where it stopped.\n")) << err_;
  EXPECT_FALSE(HasTemporaryFile("d"));
  const std::string manifest = ReadBytes("d/" + std::string(kManifest));
  ASSERT_FALSE(manifest.empty());
  // A final line end shows that the last record was not cut off in the middle.
  EXPECT_EQ(manifest.back(), '\n');
  for (std::size_t start = 0, end; (end = manifest.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = manifest.substr(start, end - start);
    if (!line.starts_with("#")) {
      // Six tabs separate the seven fields of a record; lines that begin with # are not records
      // and are skipped.
      EXPECT_EQ(Count(line, "\t"), 6u) << line;
    }
  }
}

// Names that only the folder's record knows: an earlier run saved case.png, a later file holds Case.png
// and case.png; the export points each at the file the folder holds for it, and wants the folder to know.
TEST_F(CliImagesDownload, TheExportTakesEachImagesNameFromTheFolderItWasSavedIn) {
  FaultServer server;
  // Different seeds give the two images different bytes, so a mix-up of the two names would be
  // noticed.
  const std::string lower = ImageBytes("png", 300, 1), upper = ImageBytes("png", 300, 2);
  server.Add("/b/file/case.png", {BodyReply(lower, "image/png")});
  server.Add("/b/file/Case.png", {BodyReply(upper, "image/png")});
  const std::vector<std::string> download = {"images", "--download", "d", "--base", server.base(), "--wait", "0"};
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=/b/file/case.png>"));
  ASSERT_EQ(RunCli(download).status, 0);
  // Case.png now comes first in the page. Naming by order of appearance alone would give it the
  // plain name, which the folder already uses for the other image.
  const std::string merged = Entry(1, "<img src=/b/file/Case.png><img src=/b/file/case.png>");
  WriteBytes("divorez_uvodez.txt", merged);
  ASSERT_EQ(RunCli(download).status, 0);
  // The file saved earlier keeps its name, and the newcomer gets ~2 because the two names differ
  // only in case.
  EXPECT_EQ(ReadBytes("d/b/file/case.png"), lower);
  EXPECT_EQ(ReadBytes("d/b/file/Case~2.png"), upper);

  // The download reads divorez_uvodez.txt, but the export reads this file and writes the other, so
  // the same page has to be put here as well.
  WriteBytes("パイルダーオン.txt", merged);
  CliRun run = RunCli({"export", "fc2", "--base", server.base(), "--image-base", "https://img.example/u"});
  EXPECT_EQ(run.status, 2) << "without the folder the names would be guesses";
  EXPECT_NE(run.err.find("--image-base goes with --images DIR"), std::string::npos) << run.err;
  run = RunCli({"export", "fc2", "--base", server.base(), "--image-base", "https://img.example/u", "--images", "d"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Each address leads to the name in the record, so Case.png becomes Case~2.png although it is
  // the first in the page.
  EXPECT_NE(ReadBytes("divorez_uvodez.txt")
                .find("<img src=https://img.example/u/b/file/Case~2.png><img src=https://img.example/u/b/file/case.png>"),
            std::string::npos)
      << ReadBytes("divorez_uvodez.txt");
  EXPECT_EQ(run.err.find("image folder's record"), std::string::npos) << run.err;

  // The record was made against another service than the export's --base: nothing to replace, and why.
  WriteBytes("パイルダーオン.txt", Entry(1, "<img src=https://fanblogs.jp/b/file/case.png>"));
  run = RunCli({"export", "fc2", "--base", "https://fanblogs.jp", "--image-base", "https://img.example/u", "--images", "d"});
  // Replacing nothing is not a failure: the export is written, and standard error explains the
  // difference.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("image addresses replaced: 0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("the source service in the image folder's record (" + server.base() +
                         ") and --base (https://fanblogs.jp) differ, so no address was replaced: run it again with --base " +
                         server.base() + "\n"),
            std::string::npos)
      << run.err;
}

// The export's rewrite through the tool: every form, only what is in the folder with --images, the merged file unchanged.
TEST_F(CliImagesDownload, ExportPointsTheImagesAtTheirNewHome) {
  // Covers quoted, unquoted, single-quoted and srcset forms, a link to an image, http beside https
  // and an escaped name. The image on another host and the link to an archive page must stay as
  // they are.
  const std::string merged =
      Entry(1, "<img src=\"https://fanblogs.jp/b/file/a.jpg\"><img SRC = /b/file/b.jpg><a href='http://fanblogs.jp/b/file/c.png'>") +
      Entry(2, "<img srcset=\"/b/file/b.jpg 1x, https://other.example/x.jpg 2x\"><a href=\"https://fanblogs.jp/b/archive/2/0\">") +
      Entry(3, "<img src=https://fanblogs.jp/b/file/%E7%94%BB.jpg>");
  WriteBytes("パイルダーオン.txt", merged);
  // A folder that holds every one of them.
  std::string record;
  for (const auto& [address, path] : std::vector<std::pair<std::string, std::string>>{
           {"b/file/a.jpg", "b/file/a.jpg"}, {"b/file/b.jpg", "b/file/b.jpg"}, {"b/file/c.png", "b/file/c.png"},
           {"b/file/%E7%94%BB.jpg", "b/file/画.jpg"}}) {
    // The three bytes written agree with the size 3 in the record; the hash field is left empty.
    WriteBytes("all/" + path, "xyz");
    record += "https://fanblogs.jp/" + address + "\t" + path + "\tsaved\t200\t3\t\t\n";
  }
  WriteBytes("all/hakobinger-images.tsv", record);
  // The source named, whatever service this build is configured for.
  CliRun run = RunCli({"export", "fc2", "--base", "https://fanblogs.jp", "--image-base", "https://img.example/moved/",
                       "--images", "all"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Counts places, not images: a.jpg, c.png and the escaped name once each and b.jpg twice, in src
  // and in srcset.
  EXPECT_NE(run.out.find("image addresses replaced: 5\n"), std::string::npos) << run.out;
  // The base given above ends in a slash, yet the expected addresses have a single slash at the
  // joint. The escaped name stays escaped in the address, though its file has the decoded name.
  const std::string written = ReadBytes("divorez_uvodez.txt");
  for (const char* expected :
       {"<img src=\"https://img.example/moved/b/file/a.jpg\"><img SRC = https://img.example/moved/b/file/b.jpg>",
        "<a href='https://img.example/moved/b/file/c.png'>",
        "<img srcset=\"https://img.example/moved/b/file/b.jpg 1x, https://other.example/x.jpg 2x\">",
        "<a href=\"https://fanblogs.jp/b/archive/2/0\">", "<img src=https://img.example/moved/b/file/%E7%94%BB.jpg>"})
    EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n" << written;
  EXPECT_EQ(ReadBytes("パイルダーオン.txt"), merged);
  run = RunCli({"check", "--base", "https://fanblogs.jp"});
  EXPECT_NE(run.out.find("images still loaded from the source service: 0\n"), std::string::npos) << run.out;

  // With the folder: only what its manifest has and the folder holds; the rest listed; the split the same.
  WriteBytes("d/b/file/a.jpg", "abc");
  // Only a.jpg is recorded as saved and also present; b.jpg has a failed record and no file, and
  // the other two have no record.
  WriteBytes("d/hakobinger-images.tsv", "https://fanblogs.jp/b/file/a.jpg\tb/file/a.jpg\tsaved\t200\t3\t\t\n"
                                        "https://fanblogs.jp/b/file/b.jpg\tb/file/b.jpg\tfailed\t500\t0\t\tstatus 500\n");
  run = RunCli({"export", "ninja", "--base=https://fanblogs.jp", "--image-base", "https://img.example", "--images", "d",
                "--split-entries", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("image addresses replaced: 1\n"), std::string::npos) << run.out;
  // Each address is listed once, so b.jpg appears a single time although two places use it, and in
  // full even where the page gives only a path.
  EXPECT_NE(run.out.find("元のサービスに残る画像（フォルダにないもの）/ images left on the source service "
                         "(not in the folder): 3\n  https://fanblogs.jp/b/file/b.jpg\n  http://fanblogs.jp/b/file/c.png\n"
                         "  https://fanblogs.jp/b/file/%E7%94%BB.jpg\n"),
            std::string::npos)
      << run.out;
  // A folder that holds no download's record is a mistake, not a folder with no images.
  fs::create_directories("empty");
  run = RunCli({"export", "fc2", "--image-base", "https://img.example", "--images", "empty"});
  // The options are well formed and the fault lies in the folder's contents, hence status 1 and
  // not the 2 of wrong usage.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("画像のフォルダの記録を読めません"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no hakobinger-images.tsv (images --download empty first)"), std::string::npos) << run.err;
  // This part comes from the split export above: the image in the folder has its new address,
  // while b.jpg keeps the form the page gave it, path only and with its odd spacing.
  EXPECT_NE(ReadBytes("divorez_uvodez-001.txt").find("<img src=\"https://img.example/b/file/a.jpg\"><img SRC = /b/file/b.jpg>"),
            std::string::npos);
}

}  // namespace
