// ハコビンガー＋'s pages without a toolkit: their tables, the address box, 開始 and 中断 against a served blog, the merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "archive_merge.h"
#include "fake_pages.h"
#include "fault_server.h"
#include "file_io.h"
#include "form7.h"
#include "image_manifest.h"
#include "plus_download_page.h"
#include "plus_images_page.h"
#include "plus_pages.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "served_blog.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Runs the download page and the image page against a local server and a scratch folder, with the
// fake view, shell and platform in place of a toolkit. A click starts a job, and the tests then
// call Tick, as a shell's timer would, until the page stops its timer. Results are read from the
// buttons, the progress, the messages, the files on disk and the server's hit counts. The image
// tests build on the download fixture: articles are fetched and merged before the image page
// opens. Two tests also run the command line on the same data and demand identical output.
bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::CommandButton || kind == ControlKind::TextBox || kind == ControlKind::OptionButton;
}

TEST(PlusTablesTest, BothPagesAreWellFormedWindowsTitledHakobingerPlus) {
  for (PageId id : kPlusPages) {
    const PageTable& table = PlusPageTableOf(id);
    SCOPED_TRACE(NameOf(id));
    EXPECT_EQ(table.name, NameOf(id));
    EXPECT_EQ(table.WindowTitle(), "ハコビンガー＋");
    ASSERT_NE(table.Find("Label1"), nullptr);
    EXPECT_TRUE(table.Find("Label1")->Has(kCentred));
    // Name and index form the key together, so option buttons may share a name as long as their
    // indexes differ.
    std::set<std::pair<std::string, int>> names;
    std::vector<int> tabs;
    for (const Control& control : table.controls) {
      SCOPED_TRACE(std::string(control.name));
      EXPECT_TRUE(names.insert({std::string(control.name), control.index}).second) << "named twice";
      EXPECT_EQ(control.tabIndex >= 0, TakesFocus(control.kind));
      if (control.tabIndex >= 0) tabs.push_back(control.tabIndex);
      EXPECT_GT(control.rect.width * control.rect.height, 0);
      // Inside the page: nothing is cut at its edges.
      EXPECT_LE(control.rect.left + control.rect.width, table.widthTwips + 45);
      EXPECT_LE(control.rect.top + control.rect.height, table.heightTwips);
    }
    std::sort(tabs.begin(), tabs.end());
    // The sorted tab indexes must be exactly 0, 1, 2 and so on; a gap or a duplicate shifts a
    // value off its place and fails.
    for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i], static_cast<int>(i));
  }
  EXPECT_EQ(PlusDownloadPage::Table().Find("Label1")->caption, "◆　記事をダウンロード　◆");
  EXPECT_EQ(PlusImagesPage::Table().Find("Label1")->caption, "◆　画像を移す　◆");
  EXPECT_EQ(PlusImagesPage::Table().Find("Label6")->caption, "アップロードした画像のアドレス（どれか一つ）");
  // The download page has one one-line box, the only one the user types into.
  int boxes = 0;
  for (const Control& control : PlusDownloadPage::Table().controls) {
    if (control.kind == ControlKind::TextBox) {
      ++boxes;
      EXPECT_FALSE(control.Has(kMultiLine));
      EXPECT_FALSE(control.Has(kLocked));
    }
  }
  EXPECT_EQ(boxes, 1);
}

class PlusPageTest : public testing::Test {
 protected:
  // The shell and platform must be current before GoToPage makes the page. The cast holds because
  // kPlusCatalogue makes a PlusDownloadPage for this id. The options drop the wait between
  // requests and shorten the retries, and they must be set before the first click starts a job.
  void SetUp() override {
    SetCurrentShell(shell_);
    SetCurrentPlatform(platform_);
    GoToPage(nullptr, PageId::PlusDownload);
    page_ = &static_cast<PlusDownloadPage&>(shell_.Form(PageId::PlusDownload));
    page_->SetPoliteOptions({.wait = milliseconds(0), .retryBase = milliseconds(1), .timeout = milliseconds(2000)});
    log_.clear();
  }

  FakeView& View() { return shell_.View(PageId::PlusDownload); }

  // Ticks as the shell's timer would until the job is over.
  void WaitForTheEnd() {
    // Gives up after 3000 ticks of at least 10 ms, about 30 seconds. The assertion after the loop
    // leaves only this helper, so the calling test carries on after a failure here.
    for (int i = 0; i < 3000 && View().TimerRunning(); ++i) {
      std::this_thread::sleep_for(milliseconds(10));
      page_->Tick();
    }
    ASSERT_FALSE(View().TimerRunning()) << "the download did not end";
  }

  // The texts of the boxes shown since the log was last cleared, in order. The prefix "ShowMessage
  // " that is cut off is 12 characters long.
  std::vector<std::string> Messages() const {
    std::vector<std::string> shown;
    for (const std::string& line : log_)
      if (line.starts_with("ShowMessage ")) shown.push_back(line.substr(12));
    return shown;
  }

  fs::path BlogFolder() const {
    return scratch_.path() / "ダウンロード" / ("127.0.0.1+" + std::to_string(server_.port())) / "ponsuke";
  }

  ScratchDirectory scratch_;
  FaultServer server_;
  // Must stay above the shell and the platform, which take a reference to it when they are
  // constructed. Members are destroyed in reverse, so the pages also go before the server and the
  // scratch folder.
  CallLog log_;
  FakeShell shell_{log_, kPlusCatalogue};
  FakePlatform platform_{log_};
  PlusDownloadPage* page_ = nullptr;
};

TEST_F(PlusPageTest, ThePastedAddressOfAnyPageBecomesTheBlogsTopAddressBeforeTheDownloadStarts) {
  const served::Blog blog = served::MakeBlog(server_.base(), 3);
  served::Serve(server_, blog);
  // A pasted address at its untidiest: spaces in front, an article path, a fragment and an
  // ideographic space at the end.
  View().SetText("Text1", "  " + server_.base() + "/ponsuke/archive/2/0#comments\u3000");
  page_->Command1Click();
  EXPECT_EQ(View().Text("Text1"), server_.base() + "/ponsuke/");
  // Read before the first Tick, so these are the states set by the click itself: only the stop
  // button can be used while the job runs.
  EXPECT_FALSE(View().Enabled("Command1"));
  EXPECT_TRUE(View().Enabled("Command2"));
  EXPECT_FALSE(View().Enabled("Text1"));
  EXPECT_FALSE(View().Enabled("Command5"));
  WaitForTheEnd();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(View().Enabled("Command1"));
  EXPECT_FALSE(View().Enabled("Command2"));
  EXPECT_TRUE(View().Enabled("Command3"));
  EXPECT_EQ(View().Progress("ProgressBar1"), (std::pair<std::uint64_t, std::uint64_t>{3, 3}));
  EXPECT_NE(View().Text("Label5").find("全部取れたよ"), std::string::npos);
  // "/ponsuke/" is 9 characters, so /ponsuke/archive/2/0 is looked for as archive/2/0 inside the
  // blog's folder.
  for (const std::string& path : blog.articlePaths) EXPECT_TRUE(fs::exists(BlogFolder() / path.substr(9))) << path;
}

TEST_F(PlusPageTest, AnAddressThatIsNoBlogsSaysSoAndStartsNothing) {
  // Nothing at all, an ideographic space alone, a host without a blog name, and a blog address
  // with the wrong scheme.
  for (const std::string& text : {std::string(), std::string("\u3000"), std::string("https://fanblogs.jp/"),
                                  std::string("ftp://fanblogs.jp/ponsuke/")}) {
    SCOPED_TRACE(text);
    log_.clear();
    View().SetText("Text1", text);
    page_->Command1Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("ブログのアドレスを入れてね"), std::string::npos);
    EXPECT_FALSE(page_->JobRunning());
    EXPECT_TRUE(View().Enabled("Command1"));
  }
  // A refused address must leave no trace on disk, not even the download folder.
  EXPECT_FALSE(fs::exists(scratch_.path() / "ダウンロード"));
}

// A way to prepare the server so that the download fails, and the words its message must contain.
struct FailureCase {
  const char* name;
  std::function<void(FaultServer&, const served::Blog&)> serve;
  std::string message;  // a part of the box's text
};

TEST_F(PlusPageTest, EachFailureIsAMessageThatSaysWhatToDoAndLeavesTheMergeOff) {
  const FailureCase cases[] = {
      {"robots.txt forbids",
       [](FaultServer& s, const served::Blog& b) {
         served::Serve(s, b);
         // Added after Serve so that this reply stands in place of the one the blog was served
         // with; the same order matters in the next case.
         s.Add("/robots.txt", {BodyReply("User-agent: *\nDisallow: /\n", "text/plain")});
       },
       "robots.txt でダウンロードを断っている"},
      {"robots.txt unreadable",
       [](FaultServer& s, const served::Blog& b) {
         served::Serve(s, b);
         s.Add("/robots.txt", {StatusReply(503)});
       },
       "サーバーにつながらない"},
      {"template not swapped",
       [](FaultServer& s, const served::Blog&) { served::Serve(s, served::MakeBlog(s.base(), 5, false)); },
       "テンプレートの差し替えがまだ"},
      {"no article", [](FaultServer& s, const served::Blog&) { served::Serve(s, served::MakeBlog(s.base(), 0)); },
       "記事が一つも見つからなかった"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case, so the replies set up for one failure cannot reach the next. The
    // page, by contrast, is the same throughout, so each case also shows that a failed download
    // can be followed by another.
    FaultServer server;
    const served::Blog blog = served::MakeBlog(server.base(), 4);
    c.serve(server, blog);
    log_.clear();
    View().SetText("Text1", server.base() + "/ponsuke/");
    page_->Command1Click();
    WaitForTheEnd();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
    // The merge stays off because there is no complete download to merge, while the start button
    // is back for another try.
    EXPECT_FALSE(View().Enabled("Command3"));
    EXPECT_TRUE(View().Enabled("Command1"));
  }
}

TEST_F(PlusPageTest, NoAnswerAtAllSaysTheServerCannotBeReached) {
  // A port with nothing behind it: a server made and gone again.
  std::string base;
  {
    // The inner block ends the server's life but keeps its address, so the page is given a port
    // that was valid a moment ago and no longer answers.
    FaultServer gone;
    base = gone.base();
  }
  View().SetText("Text1", base + "/ponsuke/");
  page_->Command1Click();
  WaitForTheEnd();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("つながらない"), std::string::npos);
  EXPECT_NE(platform_.LastDetails().find("理由："), std::string::npos);
}

TEST_F(PlusPageTest, TheMergeTakesExactlyTheDownloadedArticlesAsTheCliMergesThem) {
  const served::Blog blog = served::MakeBlog(server_.base(), 12);
  served::Serve(server_, blog);
  View().SetText("Text1", server_.base() + "/ponsuke/");
  page_->Command1Click();
  WaitForTheEnd();
  // An earlier merged file in its place, and a file beside the blog's folder that is no article of it.
  WriteBytes(scratch_.path() / "ダウンロード" / "0", "no article");
  log_.clear();
  // The merge is given no list of files; it must take the articles from the last download and pass
  // over the stray file written above.
  page_->Command3Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "無事、パイルダー・オン！出来ましたよ。");
  // The comparison is exact, so it also shows that the merge had no warnings to add below the file
  // name.
  EXPECT_EQ(platform_.LastDetails(), "ファイル：" + PathToUtf8(scratch_.path() / std::string(MergedFileName)));
  EXPECT_EQ(View().Text("Label7"), Form7::Table().Find("Label4")->caption);
  const std::string merged = ReadBytes(scratch_.path() / std::string(MergedFileName));

  fs::create_directory(scratch_.path() / "cli");
  // The command line writes its result into the current folder. A folder of its own keeps it from
  // overwriting the page's merged file, which would leave nothing to compare.
  fs::current_path(scratch_.path() / "cli");
  const CliRun cli = RunCli({"merge", PathToUtf8(BlogFolder()), "--base", server_.base()});
  // Goes back before the status is asserted, so a failing run does not leave the process in the
  // wrong folder.
  fs::current_path(scratch_.path());
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(merged, ReadBytes(scratch_.path() / "cli" / std::string(MergedFileName)));
  // The image addresses in the merged file are complete, with the served host in front; that is
  // what the image page downloads from later.
  EXPECT_NE(merged.find(server_.base() + "/ponsuke/file/1.jpg"), std::string::npos);
}

TEST_F(PlusPageTest, StopHalfWayThenStartGoesOnFetchingNothingTwiceButTheOneInFlight) {
  constexpr int kArticles = 30;
  served::Blog blog = served::MakeBlog(server_.base(), kArticles);
  served::Serve(server_, blog);
  // Slow articles, so that the stop comes in the middle.
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i)
    server_.Add(blog.articlePaths[i], {SlowReply(blog.articleBodies[i], milliseconds(30), "text/html")});
  View().SetText("Text1", server_.base() + "/ponsuke/");
  page_->Command1Click();
  // Ticks until 15 of the 30 articles are done. The limit of 2000 rounds, at least 10 seconds,
  // keeps a stuck download from hanging the test.
  for (int i = 0; i < 2000 && View().Progress("ProgressBar1").first < kArticles / 2; ++i) {
    std::this_thread::sleep_for(milliseconds(5));
    page_->Tick();
  }
  const auto asked = std::chrono::steady_clock::now();
  page_->Command2Click();
  // The stop button goes off at once, before the job has ended, so a second press is not possible
  // while the page waits for it.
  EXPECT_FALSE(View().Enabled("Command2"));
  WaitForTheEnd();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
  EXPECT_NE(View().Text("Label5").find("中断したよ"), std::string::npos);
  EXPECT_TRUE(Messages().empty());
  // A stopped download is incomplete, so the merge stays off although many articles are already
  // saved.
  EXPECT_FALSE(View().Enabled("Command3"));
  const auto saved = View().Progress("ProgressBar1").first;
  EXPECT_LT(saved, static_cast<std::uint64_t>(kArticles));

  page_->Command1Click();
  WaitForTheEnd();
  EXPECT_TRUE(View().Enabled("Command3"));
  int twice = 0;
  for (const std::string& path : blog.articlePaths) {
    EXPECT_GE(server_.hits(path), 1) << path;
    // The comparison adds 1 for an article asked for more than once and 0 otherwise.
    twice += server_.hits(path) > 1;
  }
  // One repeat is allowed: an article whose request was under way at the stop may not have been
  // saved and is then fetched again.
  EXPECT_LE(twice, 1);
  // The loop variable refers into the vector itself, so its address minus that of the first
  // element is the article's index, which finds the body to compare with. A copy in the loop would
  // break this.
  for (const std::string& path : blog.articlePaths)
    EXPECT_EQ(ReadBytes(BlogFolder() / path.substr(9)), blog.articleBodies[static_cast<std::size_t>(&path - &blog.articlePaths[0])]);
}

TEST_F(PlusPageTest, ClosingDuringTheDownloadAsksOnceThenStopsCleanly) {
  constexpr int kArticles = 20;
  served::Blog blog = served::MakeBlog(server_.base(), kArticles);
  served::Serve(server_, blog);
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i)
    server_.Add(blog.articlePaths[i], {SlowReply(blog.articleBodies[i], milliseconds(50), "text/html")});
  View().SetText("Text1", server_.base() + "/ponsuke/");
  page_->Command1Click();
  // Answering no must leave the job running and the program open.
  platform_.AnswerAsks(false);
  page_->CloseRequested();
  EXPECT_TRUE(page_->JobRunning());
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "EndProgram"), 0);
  platform_.AnswerAsks(true);
  log_.clear();
  page_->Command4Click();  // 終わりャー asks as the close does
  // No Tick comes between the click and this check, so the click itself has to see the job ended
  // before it returns.
  EXPECT_FALSE(page_->JobRunning());
  // The log was cleared after the refused close, so the one question counted here belongs to this
  // click.
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.starts_with("Ask "); }), 1);
  EXPECT_EQ(log_.back(), "EndProgram");
  // Without a job the program ends with no question.
  log_.clear();
  page_->CloseRequested();
  EXPECT_EQ(log_, CallLog{"EndProgram"});
}

// The download, the merge, then the image page: its download into the flat folder and the export.
class PlusImagesTest : public PlusPageTest {
 protected:
  // The base SetUp has to run first, as it makes the page and its options. Each image gets its own
  // size and content, so a mix-up between files would show. The download has to end before the
  // merge, and the merge comes before the image page, which works from the merged file. Clearing
  // the log at the end keeps the messages of these steps out of the tests.
  void SetUp() override {
    PlusPageTest::SetUp();
    blog_ = served::MakeBlog(server_.base(), kArticles);
    served::Serve(server_, blog_);
    for (int n = 1; n <= kArticles; ++n)
      server_.Add("/ponsuke/file/" + std::to_string(n) + ".jpg", {BodyReply(ImageBytes("jpeg", 2000 + n, static_cast<unsigned>(n)))});
    View().SetText("Text1", server_.base() + "/ponsuke/");
    page_->Command1Click();
    WaitForTheEnd();
    page_->Command3Click();
    page_->Command5Click();
    images_ = &static_cast<PlusImagesPage&>(shell_.Form(PageId::PlusImages));
    images_->SetPoliteOptions({.wait = milliseconds(0), .retryBase = milliseconds(1)});
    log_.clear();
  }

  FakeView& Images() { return shell_.View(PageId::PlusImages); }
  // The same limit as for the articles, but on the image page's own view and timer.
  void WaitForTheImages() {
    for (int i = 0; i < 3000 && Images().TimerRunning(); ++i) {
      std::this_thread::sleep_for(milliseconds(10));
      images_->Tick();
    }
    ASSERT_FALSE(Images().TimerRunning()) << "the image download did not end";
  }

  // Also the number of images: the tests serve 1.jpg to 8.jpg and expect a progress of 8 out of 8.
  static constexpr int kArticles = 8;
  served::Blog blog_;
  PlusImagesPage* images_ = nullptr;
};

TEST_F(PlusImagesTest, TheImagesGoFlatIntoTheFolderAndTheExportEqualsTheClis) {
  images_->Command1Click();
  EXPECT_FALSE(Images().Enabled("Command1"));
  EXPECT_TRUE(Images().Enabled("Command2"));
  WaitForTheImages();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Images().Progress("ProgressBar1"), (std::pair<std::uint64_t, std::uint64_t>{kArticles, kArticles}));
  for (int n = 1; n <= kArticles; ++n)
    EXPECT_EQ(ReadBytes(scratch_.path() / "画像" / (std::to_string(n) + ".jpg")),
              ImageBytes("jpeg", 2000 + static_cast<std::size_t>(n), static_cast<unsigned>(n)));
  EXPECT_NE(Images().Text("Label4").find("画像 8 個"), std::string::npos) << Images().Text("Label4");

  Images().Choose("Option1", 0);  // FC2ブログ
  const std::string uploaded = "https://blog-imgs-12.fc2.com/p/o/n/ponsuke";
  // The user gives the address of one uploaded image. The page takes the folder part from it, so
  // 5.jpg is expected below under the same address although only 3.jpg was entered.
  Images().SetText("Text1", uploaded + "/3.jpg");
  images_->Command4Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("元のサービスから読み込む画像：0 個"), std::string::npos) << Messages()[0];
  EXPECT_EQ(platform_.LastDetails(),
            "ファイル：" + PathToUtf8(scratch_.path() / "divorez_uvodez.txt") + "\r\n画像の置き場所：" + uploaded);
  // Read before the command line runs, because that writes its own export to the same file name in
  // this folder.
  const std::string exported = ReadBytes(scratch_.path() / "divorez_uvodez.txt");
  EXPECT_NE(exported.find(uploaded + "/5.jpg"), std::string::npos);
  // Not one image address may still point to the old host.
  EXPECT_EQ(exported.find(server_.base() + "/ponsuke/file/"), std::string::npos);

  const CliRun cli = RunCli({"export", "fc2", "--image-base", uploaded + "/3.jpg", "--images", "画像", "--base", server_.base()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(exported, ReadBytes(scratch_.path() / "divorez_uvodez.txt"));
}

TEST_F(PlusImagesTest, TheImageHostsRobotsTxtIsObeyedAsOnTheCommandLine) {
  // Replaces the rules only now, after the articles were fetched, so that they forbid nothing but
  // the images.
  server_.Add("/robots.txt", {BodyReply("User-agent: *\nDisallow: /ponsuke/file/\n", "text/plain")});
  images_->Command1Click();
  WaitForTheImages();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("robots.txt で断っている"), std::string::npos) << Messages()[0];
  EXPECT_NE(platform_.LastDetails().find(server_.base() + "/ponsuke/file/1.jpg"), std::string::npos) << platform_.LastDetails();
  EXPECT_NE(platform_.LastDetails().find("robots.txt"), std::string::npos);
  // No image may be asked for at all, not merely left unsaved.
  for (int n = 1; n <= kArticles; ++n) EXPECT_EQ(server_.hits("/ponsuke/file/" + std::to_string(n) + ".jpg"), 0) << n;
  // The count runs from the start of the fixture and is not reset by the new reply, so it includes
  // the request made for the articles in SetUp.
  EXPECT_EQ(server_.hits("/robots.txt"), 2);  // once for the articles, once for the images
  EXPECT_NE(Images().Text("Label4").find("画像 0 個"), std::string::npos) << Images().Text("Label4");
}

TEST_F(PlusImagesTest, TheExportsFailuresSayWhatIsMissing) {
  // No destination: the final page's own message, and no file.
  images_->Command4Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(fs::exists(scratch_.path() / "divorez_uvodez.txt"));
  // With a destination chosen, the export gets past the first check and on to the address.
  Images().Choose("Option1", 1);
  // The cases follow the order of the checks: an address must be present, then usable, and only
  // then does the folder's record matter. The last address is therefore a good one, so that the
  // missing record is what fails.
  const struct {
    std::string sample;
    std::string message;
  } cases[] = {
      {"", "アップロードした画像のアドレスを一つ入れてね"},
      {"https://exa mple.com/a.jpg", "そのアドレスは使えないよ"},
      {"ftp://example.com/a.jpg", "そのアドレスは使えないよ"},
      // Before any image download the folder has no record.
      {"https://file.ponsuke.blog.shinobi.jp/1.jpg", "「画像」フォルダの記録が読めないよ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    log_.clear();
    Images().SetText("Text1", c.sample);
    images_->Command4Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
    EXPECT_FALSE(fs::exists(scratch_.path() / "divorez_uvodez.txt"));
  }
}

TEST_F(PlusImagesTest, WithoutAMergedFileTheDownloadSaysToMergeFirst) {
  // Takes away the file that SetUp merged; the articles themselves are still on disk.
  fs::remove(scratch_.path() / std::string(MergedFileName));
  images_->Command1Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("先に記事をダウンロードして"), std::string::npos);
  EXPECT_NE(platform_.LastDetails().find("理由："), std::string::npos);
  EXPECT_FALSE(images_->JobRunning());
}

TEST_F(PlusImagesTest, StopHalfWayKeepsTheRecordWholeAndTheNextRunTakesOnlyWhatIsMissing) {
  // Puts slow replies of 60 ms in place of the quick ones from SetUp, so that the stop falls
  // between images.
  for (int n = 1; n <= kArticles; ++n)
    server_.Add("/ponsuke/file/" + std::to_string(n) + ".jpg",
                {SlowReply(ImageBytes("jpeg", 2000 + n, static_cast<unsigned>(n)), milliseconds(60))});
  images_->Command1Click();
  // Ticks until 4 of the 8 images are done, for 2000 rounds at most.
  for (int i = 0; i < 2000 && Images().Progress("ProgressBar1").first < kArticles / 2; ++i) {
    std::this_thread::sleep_for(milliseconds(5));
    images_->Tick();
  }
  images_->Command2Click();
  WaitForTheImages();
  EXPECT_NE(Images().Text("Label4").find("中断したよ"), std::string::npos);
  // The stop ends the run: what was not tried is not recorded as failed (the one in flight may be).
  ImageManifest record;
  std::string reason;
  // Reads the record back from disk as a later run would, so a half-written one fails here with
  // its reason.
  ASSERT_TRUE(record.Read(scratch_.path() / "画像", reason)) << reason;
  // Fewer than 8 records show that images never tried were left out instead of being entered as
  // failures.
  EXPECT_LT(record.records().size(), static_cast<std::size_t>(kArticles));
  EXPECT_LE(std::count_if(record.records().begin(), record.records().end(),
                          [](const ImageRecord& image) { return image.state != ImageState::Saved; }),
            1);
  images_->Command1Click();
  WaitForTheImages();
  int twice = 0;
  for (int n = 1; n <= kArticles; ++n) {
    const std::string path = "/ponsuke/file/" + std::to_string(n) + ".jpg";
    EXPECT_GE(server_.hits(path), 1);
    twice += server_.hits(path) > 1;
    EXPECT_TRUE(fs::exists(scratch_.path() / "画像" / (std::to_string(n) + ".jpg")));
  }
  // Images recorded as saved are not asked for again; only the one in flight at the stop may have
  // two requests.
  EXPECT_LE(twice, 1);
}

TEST_F(PlusImagesTest, TheFolderButtonOpensTheFlatFolder) {
  images_->Command3Click();
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.back(), "OpenDocument file://" + PathToUtf8(scratch_.path() / "画像") + " owned");
}

TEST_F(PlusPageTest, TheTwoPagesLeadToEachOther) {
  // The first click also makes the image page, so its form can be fetched from the shell only
  // afterwards.
  page_->Command5Click();
  EXPECT_EQ(log_.back(), "Show PlusImages from PlusDownload");
  static_cast<PlusImagesPage&>(shell_.Form(PageId::PlusImages)).Command5Click();
  EXPECT_EQ(log_.back(), "Show PlusDownload from PlusImages");
}

}  // namespace
