// hakobinger-cli download as a user runs it: usage, exit statuses, messages, and a run killed and run again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "fault_server.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "served_blog.h"

namespace {

namespace fs = std::filesystem;

using served::SavedCount;

// Runs the download command against a local server and checks its exit status, its messages, the
// files it saved and the requests the server saw. Each test has its own scratch folder and server;
// most fill the server with a made blog before the run and count the saved articles after it.
// Relative folders such as dl land in the scratch folder. The last test stops a run by a signal
// and starts it again on the same folder and server.
class DownloadCliTest : public ::testing::Test {
 protected:
  fs::path Host() const { return scratch_.path() / "dl" / ("127.0.0.1+" + std::to_string(server_.port())); }
  ScratchDirectory scratch_;
  FaultServer server_;
};

TEST_F(DownloadCliTest, WrongUsageIsExitStatus2) {
  // Status 2 is kept for wrong usage; runs that start and then fail end with 1. The rows cover a
  // missing or unusable address, a second folder, a negative or non-numeric wait and a page limit
  // of zero.
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"download"},
           {"download", "ftp://fanblogs.jp/ponsuke/"},
           {"download", "https://fanblogs.jp/"},
           {"download", "fanblogs.jp/ponsuke/"},
           {"download", "https://fanblogs.jp/ponsuke/", "a", "b"},
           {"download", "--wait", "-1", "https://fanblogs.jp/ponsuke/"},
           {"download", "--wait", "x", "https://fanblogs.jp/ponsuke/"},
           {"download", "--max-pages", "0", "https://fanblogs.jp/ponsuke/"}}) {
    const CliRun run = RunCli(words);
    EXPECT_EQ(run.status, 2) << words.back() << "\n" << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  // The loop only asks for some message, so this case is run again to check its wording.
  const CliRun twoFolders = RunCli({"download", "https://fanblogs.jp/ponsuke/", "a", "b"});
  EXPECT_NE(twoFolders.err.find("ブログのアドレスを一つと、フォルダを一つまで書いてください"), std::string::npos)
      << twoFolders.err;
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

// Only the blog's top address: any other page's is wrong usage that names the top address, before
// any request is made or any folder is.
TEST_F(DownloadCliTest, AnAddressOtherThanTheBlogsTopIsWrongUsageNamingTheTop) {
  const std::string top = server_.base() + "/ponsuke/";
  for (const std::string& address : {top + "archive/5/0", top + "archive/5/0/", top + "monthly/201201/", top + "index1_0.rdf",
                                     top + "category_1/"}) {
    const CliRun run = RunCli({"download", "--wait", "0", address, "d"});
    EXPECT_EQ(run.status, 2) << address << "\n" << run.err;
    EXPECT_NE(run.err.find("BLOG_URL must be the blog's top address, not an article's or another page's: " + top),
              std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ブログのトップのアドレス"), std::string::npos) << run.err;
  }
  // This must come before the good runs below, which make requests and fill the folder.
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
  // index.html and an index page's name are the top page.
  const served::Blog blog = served::MakeBlog(server_.base(), 5);
  served::Serve(server_, blog);
  // All three addresses save into the same folder, so a total of 5 also shows that they lead to
  // one blog and not to separate copies.
  for (const std::string& address : {top + "index.html", top + "index2_0.html", server_.base() + "/ponsuke"}) {
    const CliRun run = RunCli({"download", "--wait", "0", address, "d"});
    EXPECT_EQ(run.status, 0) << address << "\n" << run.err;
  }
  EXPECT_EQ(SavedCount(scratch_.path() / "d"), 5u);
}

TEST_F(DownloadCliTest, AWholeRunSaysWhatToDoNextWithTheBlogsOwnFolderQuoted) {
  const served::Blog blog = served::MakeBlog(server_.base(), 25);
  served::Serve(server_, blog);
  const std::string host = "127.0.0.1+" + std::to_string(server_.port());
  struct Case {
    std::string folder, hint;
  };
  // A plain folder name is printed bare. One with a blank or an apostrophe goes in single quotes,
  // where the apostrophe closes the quotes, is escaped, and opens them again.
  const Case cases[] = {
      {"dl", "次は / next: hakobinger-cli merge dl/" + host + "/ponsuke\n"},
      {"my blog's", "次は / next: hakobinger-cli merge 'my blog'\\''s/" + host + "/ponsuke'\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli({"download", "--wait", "0", blog.Url(), c.folder});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("保存 / saved 25（うち新しい記事 / new 25）"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.hint), std::string::npos) << run.out;
    EXPECT_EQ(SavedCount(scratch_.path() / c.folder), 25u);
  }
  // Pasted, the hint merges the blog's pages.
  const CliRun merged = RunCli({"merge", "my blog's/" + host + "/ponsuke"});
  // This is the quoted hint's path as a shell would pass it on, so it relies on the folder the
  // second case filled.
  EXPECT_EQ(merged.status, 0) << merged.err;
}

TEST_F(DownloadCliTest, AHostThatDoesNotAnswerIsSaidSo) {
  int port;
  { FaultServer gone; port = gone.port(); }  // nothing listens there any more
  // Set before the run so that the tool sees it, and unset right after so that later tests do not.
  setenv("HAKOBINGER_RETRY_BASE_MS", "10", 1);
  const CliRun run = RunCli({"download", "--wait", "0", "http://127.0.0.1:" + std::to_string(port) + "/ponsuke/", "dl"});
  unsetenv("HAKOBINGER_RETRY_BASE_MS");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The blog's server did not answer ("), std::string::npos) << run.err;
  // A server that is down must not be reported as a robots.txt problem.
  EXPECT_EQ(run.err.find("robots.txt cannot be read"), std::string::npos) << run.err;
}

TEST_F(DownloadCliTest, ABlogIdThatLinksToNoArticleIsExitStatus1) {
  // The page answers 200, so the failure comes from finding no article link and not from an HTTP
  // error.
  server_.Add("/typo/", {FaultReply{200, "text/html", "<html><body>no such blog</body></html>", {}, {}}});
  const CliRun run = RunCli({"download", "--wait", "0", server_.base() + "/typo/", "dl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The blog's pages link to no article at all"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("next:"), std::string::npos) << run.out;
}

TEST_F(DownloadCliTest, MissingAndUnswappedPagesAreListedWithExitStatus1) {
  served::Blog blog = served::MakeBlog(server_.base(), 10);
  served::Serve(server_, blog);
  // Added after Serve, so that article 4 answers 404 in place of its page.
  server_.Add(blog.blogPath + "archive/4/0", {FaultReply{404, "text/html", "gone", {}, {}}});
  CliRun run = RunCli({"download", "--wait=0", blog.Url(), "dl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(blog.Url() + "archive/4/0  HTTP 404"), std::string::npos) << run.err;

  FaultServer other;
  const served::Blog html = served::MakeBlog(other.base(), 10, /*swapped=*/false);
  served::Serve(other, html);
  run = RunCli({"download", "--wait", "0", html.Url(), "dl2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("テンプレートの差し替えがまだ"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the template swap of step 3 is missing"), std::string::npos) << run.err;
}

TEST_F(DownloadCliTest, RobotsTxtThatForbidsTheBlogStopsWithExitStatus1) {
  const served::Blog blog = served::MakeBlog(server_.base(), 5);
  served::Serve(server_, blog);
  server_.Add("/robots.txt", {FaultReply{200, "text/plain", "User-agent: *\nDisallow: /\n", {}, {}}});
  const CliRun run = RunCli({"download", "--wait", "0", blog.Url(), "dl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("forbids the blog's pages"), std::string::npos) << run.err;
  // The one request is for robots.txt itself: no page is asked for before its rules are known.
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(DownloadCliTest, AFolderThatCannotBeWrittenIsExitStatus1) {
  const served::Blog blog = served::MakeBlog(server_.base(), 3);
  served::Serve(server_, blog);
  // A plain file in the folder's place fails for every user, root included, which a read-only
  // folder would not.
  WriteBytes(scratch_.path() / "file", "not a folder");
  const CliRun run = RunCli({"download", "--wait", "0", blog.Url(), "file"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write in DIR"), std::string::npos) << run.err;
}

// A run stopped by SIGKILL (a crash) or SIGINT (Ctrl+C) half way, then run again.
class DownloadCliStopTest : public DownloadCliTest, public ::testing::WithParamInterface<int> {};

TEST_P(DownloadCliStopTest, ARunStoppedHalfWayGoesOnAndFetchesNothingTwice) {
  const served::Blog blog = served::MakeBlog(server_.base(), 200);
  served::Serve(server_, blog);
  const std::string dl = (scratch_.path() / "dl").string();
  const std::string url = blog.Url();
  // What it prints goes to files outside DIR.
  const fs::path printed = MakeFreshFolder("hakobinger-download-stop");
  // The short wait between requests keeps a run of 200 articles going long enough to be stopped
  // part way.
  const pid_t pid = StartCliInBackground({"download", "--wait", "0.01", url, dl}, printed);
  // The deadline keeps a stuck run from hanging the test; the check for 60 saved pages below then
  // fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (SavedCount(Host()) < 60 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(pid, GetParam());
  int status = 0;
  waitpid(pid, &status, 0);
  // The process must die of the signal itself. For SIGINT this means that it prints its summary
  // and still ends by the signal, not by an ordinary exit.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam());
  // Counted after waitpid, when the stopped run can save nothing more.
  const std::size_t before = SavedCount(Host());
  // SIGKILL cannot be caught, so only SIGINT leaves a message to check.
  if (GetParam() == SIGINT) {
    // Ctrl+C: the summary so far, and the command that goes on, ready to paste.
    const std::string out = ReadBytes(printed / "out"), err = ReadBytes(printed / "err");
    EXPECT_NE(out.find("記事ページ / article pages: 保存 / saved "), std::string::npos) << out;
    EXPECT_NE(err.find("Interrupted. The same command goes on where it stopped: hakobinger-cli download " + url + " " + dl + "\n"),
              std::string::npos) << err;
  }
  fs::remove_all(printed);
  // Nothing but the pages and the journal: no temporary file is left behind, not even by a kill
  // (a save in progress is a temporary name, which the next run does not take for a page).
  if (GetParam() == SIGINT) {
    // Article paths end in /0, so each saved page is a file named 0; the journal is the only other
    // name allowed.
    for (const auto& entry : fs::recursive_directory_iterator(Host()))
      if (entry.is_regular_file()) {
        EXPECT_TRUE(entry.path().filename() == "0" || entry.path().filename() == "hakobinger-download.txt") << entry.path();
      }
  }
  ASSERT_GE(before, 60u);
  // Both bounds guard the test's premise: had all 200 been saved already, the second run would
  // prove nothing about going on.
  ASSERT_LT(before, 200u) << "the first run ended before it was killed";

  const CliRun run = RunCli({"download", "--wait", "0", url, dl});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(SavedCount(Host()), 200u);
  // Only the request in flight when the kill came may have been made twice; robots.txt is read by each run.
  int twice = 0;
  std::map<std::string, int> hits;
  // The server outlives both runs, so these counts cover the two together.
  for (const SeenRequest& r : server_.requests()) ++hits[r.path];
  for (const auto& [path, count] : hits) {
    if (path == "/robots.txt") continue;
    // A path seen once was fetched by one run only. Two is allowed for a single path, and the sum
    // below holds the whole blog to that.
    EXPECT_LE(count, 2) << path;
    twice += count == 2;
  }
  EXPECT_LE(twice, 1);
  EXPECT_EQ(hits["/robots.txt"], 2);
}

// Each signal becomes a test of its own with a fresh folder and server, named Kill or Interrupt
// instead of by number.
INSTANTIATE_TEST_SUITE_P(Signals, DownloadCliStopTest, ::testing::Values(SIGKILL, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param) { return param.param == SIGKILL ? "Kill" : "Interrupt"; });

}  // namespace
