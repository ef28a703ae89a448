// ハコビンガー＋ on the Qt shell, driven as a user would: the address typed, 開始, 中断, パイルダー・オン！, against a served blog;
// then the image page: 画像をダウンロード, a destination, one uploaded image's address, 書き出し.
#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "fault_server.h"
#include "file_io.h"
#include "form7.h"
#include "gui_test_support.h"
#include "plus_download_page.h"
#include "plus_images_page.h"
#include "plus_pages.h"
#include "run_cli.h"
#include "served_blog.h"

using namespace Qt::StringLiterals;

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Plays a user at the download and image pages against a blog served locally, then compares the
// files written with those of the command line program. Setup registers the shell and the
// recording platform and opens the download page; a test fills the server, types an address and
// presses a button, which starts a job that runs on while events are processed. The button that
// started a job is disabled until the job ends, so waiting means polling that button. Messages are
// counted from the start of a test, so later expectations include the earlier ones.
class PlusWindowTest : public testing::Test {
 protected:
  // The shell and platform have to be current before GoToPage, which is handed neither of them.
  // The page pointer can be fetched only afterwards, and the shortened delays must be set before a
  // test presses start, or it would sit through the usual pauses.
  void SetUp() override {
    SetCurrentShell(shell_);
    SetCurrentPlatform(platform_);
    GoToPage(nullptr, PageId::PlusDownload);
    page_ = shell_.ExistingPage(PageId::PlusDownload);
    static_cast<PlusDownloadPage&>(page_->Form()).SetPoliteOptions({.wait = milliseconds(0), .retryBase = milliseconds(1)});
  }
  // Pages go while the server, platform and scratch directory are still alive, since those members
  // are destroyed only after TearDown.
  void TearDown() override { shell_.DestroyPages(); }

  QPushButton* Button(const char* name) { return Find<QPushButton>(*page_, name); }
  void Press(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
  // Clearing first keeps text already in the box out of the address, and the text goes in as key
  // presses, as a user's would.
  void TypeAddress(const QString& text) {
    QLineEdit* box = Find<QLineEdit>(*page_, "Text1");
    box->clear();
    QTest::keyClicks(box, text);
  }
  // The window goes on drawing and answering while the job runs; the end gives 開始 back.
  bool WaitForTheEnd() {
    // Events are processed while polling, for at most 20 seconds. A timeout returns false, so
    // callers assert the result. Called before a job has disabled the button, it would return true
    // at once.
    return QTest::qWaitFor([this] { return Button("Command1")->isEnabled(); }, 20000);
  }
  // The folder is named after host and port joined by a plus sign, so port 8080 gives a name
  // ending in +8080. It is worked out on each call because the port belongs to the running server.
  fs::path BlogFolder() const {
    return scratch_.path() / "ダウンロード" / ("127.0.0.1+" + std::to_string(server_.port())) / "ponsuke";
  }
  int Messages() const {
    return static_cast<int>(std::count_if(platform_.Calls().begin(), platform_.Calls().end(),
                                          [](const RecordedCall& c) { return c.operation == "ShowMessage"; }));
  }

  // Members are destroyed in reverse order, so this directory, declared first, outlasts the
  // server, the platform and the shell that use it.
  ScratchDirectory scratch_;
  FaultServer server_;
  RecordingPlatform platform_;
  QtShell shell_{kPlusCatalogue};
  QtPage* page_ = nullptr;
};

TEST_F(PlusWindowTest, TheWindowIsTitledAndItsControlsAreNamedByTheirCaptions) {
  EXPECT_EQ(page_->windowTitle(), u"ハコビンガー＋"_s);
  for (const Control& row : PlusDownloadPage::Table().controls) {
    // Rows without a caption have no name to compare, and the text box is checked separately
    // below, because its name comes from a label.
    if (row.caption.empty() || row.kind == ControlKind::TextBox) continue;
    QWidget* control = page_->findChild<QWidget*>(ControlObjectName(row), Qt::FindDirectChildrenOnly);
    ASSERT_NE(control, nullptr) << row.name;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), ToQString(row.caption)) << row.name;
  }
  EXPECT_NE(Find<QProgressBar>(*page_, "ProgressBar1"), nullptr);
  // The one box is called by the label that asks for it.
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Find<QLineEdit>(*page_, "Text1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), ToQString(PlusDownloadPage::Table().Find("Label2")->caption));
}

// Where the proportional Gothic is missing the face falls to the fixed-width one, whose characters are wider:
// every caption must still fit its control, in both faces.
TEST_F(PlusWindowTest, EveryCaptionFitsItsControlAlsoInTheFixedWidthGothic) {
  // The image page is made by its first show, so this visit is what lets the loop below find both
  // pages.
  GoToPage(shell_.FormOf(PageId::PlusDownload), PageId::PlusImages);
  QtPage* download = page_;
  // The template note that the merge shows, in the label it is shown in.
  Find<QLabel>(*download, "Label7")->setText(ToQString(Form7::Table().Find("Label4")->caption));
  // The empty entry means the font each control already has. The second face is tried only where
  // it is installed.
  for (const QString& face : {QString(), u"IPAGothic"_s}) {
    if (!face.isEmpty() && !QFontDatabase::families().contains(face)) continue;
    for (PageId id : kPlusPages) {
      QtPage* page = shell_.ExistingPage(id);
      ASSERT_NE(page, nullptr);
      for (const Control& row : PlusPageTableOf(id).controls) {
        auto* control = page->findChild<QWidget*>(ControlObjectName(row), Qt::FindDirectChildrenOnly);
        if (control == nullptr || row.kind == ControlKind::TextBox || row.kind == ControlKind::ProgressBar) continue;
        // Reading the text as a property works for labels and buttons alike, and gives the text
        // now shown, including the note just put into Label7.
        const QString text = control->property("text").toString();
        if (text.isEmpty()) continue;
        QFont font = control->font();
        if (!face.isEmpty()) font.setFamilies({face});
        const QFontMetrics metrics(font);
        const QRect box = control->contentsRect();
        SCOPED_TRACE(face.toStdString() + " " + ControlObjectName(row).toStdString() + " " + text.toStdString());
        if (row.kind == ControlKind::Label && !row.Has(kSingleLine)) {
          // A wrapping label has its width fixed by the box, so the wrapped text can only overflow
          // downwards and its height is what counts.
          EXPECT_LE(metrics.boundingRect(box, Qt::TextWordWrap, text).height(), box.height());
        } else {
          // A button's frame, an option's round mark and the gap beside it take some pixels of their own.
          const int own = row.kind == ControlKind::Label ? 0 : row.kind == ControlKind::OptionButton ? 20 : 8;
          // Text on one line can only overflow sideways. In a box 100 pixels wide, a button's text
          // may take 92, an option's 80 and a label's the full 100.
          EXPECT_LE(metrics.horizontalAdvance(text) + own, box.width());
        }
      }
    }
  }
}

TEST_F(PlusWindowTest, TypeTheAddressStartWaitThenMergeAsTheCliMerges) {
  const served::Blog blog = served::MakeBlog(server_.base(), 15);
  served::Serve(server_, blog);
  // An article's address is typed on purpose: the box must show the blog's top address once the
  // job is over.
  TypeAddress(ToQString(server_.base() + "/ponsuke/archive/4/0"));
  Press("Command1");
  EXPECT_FALSE(Button("Command1")->isEnabled());
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(Find<QLineEdit>(*page_, "Text1")->text(), ToQString(server_.base() + "/ponsuke/"));
  EXPECT_EQ(Messages(), 0);
  const QProgressBar* bar = Find<QProgressBar>(*page_, "ProgressBar1");
  EXPECT_EQ(bar->value(), bar->maximum());
  ASSERT_TRUE(Button("Command3")->isEnabled());
  Press("Command3");
  ASSERT_EQ(Messages(), 1);
  EXPECT_EQ(platform_.Calls().back().argument, "無事、パイルダー・オン！出来ましたよ。");
  EXPECT_FALSE(Find<QLabel>(*page_, "Label7")->text().isEmpty());
  const std::string merged = ReadBytes(scratch_.path() / std::string(MergedFileName));

  fs::create_directory(scratch_.path() / "cli");
  // The command line program writes a merged file of the same name into the current directory, so
  // it gets a folder of its own.
  fs::current_path(scratch_.path() / "cli");
  const CliRun cli = RunCli({"merge", PathToUtf8(BlogFolder()), "--base", server_.base()});
  // The directory is restored before the assertion, because a failing ASSERT leaves the test at
  // once and would skip anything after it.
  fs::current_path(scratch_.path());
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(merged, ReadBytes(scratch_.path() / "cli" / std::string(MergedFileName)));
}

TEST_F(PlusWindowTest, StopHalfWayThenStartGoesOnWithNothingFetchedTwiceButTheOneInFlight) {
  constexpr int kArticles = 24;
  const served::Blog blog = served::MakeBlog(server_.base(), kArticles);
  served::Serve(server_, blog);
  // Added after Serve, these replies make each article take 40 ms, so that the poll can see the
  // bar at 12 of 24 and press stop while the job is still running.
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i)
    server_.Add(blog.articlePaths[i], {SlowReply(blog.articleBodies[i], milliseconds(40), "text/html")});
  TypeAddress(ToQString(server_.base() + "/ponsuke/"));
  Press("Command1");
  const QProgressBar* bar = Find<QProgressBar>(*page_, "ProgressBar1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() >= kArticles / 2; }, 20000));
  Press("Command2");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_FALSE(Button("Command3")->isEnabled());
  EXPECT_TRUE(Find<QLabel>(*page_, "Label5")->text().startsWith(u"中断したよ"_s));
  Press("Command1");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(Button("Command3")->isEnabled());
  int twice = 0;
  for (const std::string& path : blog.articlePaths) {
    EXPECT_GE(server_.hits(path), 1) << path;
    // The comparison adds 1 for an article requested more than once, however often that was, so
    // this counts articles and not requests.
    twice += server_.hits(path) > 1;
  }
  // One repeat is allowed: the article being fetched when stop was pressed may have been cut off
  // and has to be requested again.
  EXPECT_LE(twice, 1);
  EXPECT_EQ(Messages(), 0);
}

TEST_F(PlusWindowTest, DownloadMergeThenTheImagesGoFlatAndTheExportEqualsTheClis) {
  constexpr int kArticles = 12;
  const served::Blog blog = served::MakeBlog(server_.base(), kArticles);
  served::Serve(server_, blog);
  served::ServeImages(server_, blog);
  TypeAddress(ToQString(blog.Url()));
  Press("Command1");
  ASSERT_TRUE(WaitForTheEnd());
  ASSERT_TRUE(Button("Command3")->isEnabled());
  Press("Command3");
  ASSERT_EQ(Messages(), 1);

  Press("Command5");  // 画像を移すへ
  QtPage* images = shell_.ExistingPage(PageId::PlusImages);
  ASSERT_NE(images, nullptr);
  EXPECT_TRUE(images->isVisible());
  // The image page's form holds its own options, so the short delays given to the download page in
  // SetUp do not reach it.
  static_cast<PlusImagesPage&>(images->Form()).SetPoliteOptions({.wait = milliseconds(0), .retryBase = milliseconds(1)});
  QPushButton* download = Find<QPushButton>(*images, "Command1");
  QTest::mouseClick(download, Qt::LeftButton);
  EXPECT_FALSE(download->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return download->isEnabled(); }, 20000));
  // The count is still 1, from the merge: a download without trouble shows no message box.
  EXPECT_EQ(Messages(), 1) << platform_.Calls().back().argument;
  const QProgressBar* bar = Find<QProgressBar>(*images, "ProgressBar1");
  // The bar counts images here, and the served blog has one for each article, so both value and
  // maximum are 12.
  EXPECT_EQ(bar->value(), kArticles);
  EXPECT_EQ(bar->maximum(), kArticles);
  EXPECT_TRUE(Find<QLabel>(*images, "Label4")->text().startsWith(u"画像 12 個"_s)) << Find<QLabel>(*images, "Label4")->text().toStdString();
  // Images land side by side in one folder, numbered from 1, and each must match the served bytes
  // exactly.
  for (int n = 1; n <= kArticles; ++n)
    EXPECT_EQ(ReadBytes(scratch_.path() / "画像" / (std::to_string(n) + ".jpg")), served::ImageOf(n)) << n;

  QTest::mouseClick(Find<QRadioButton>(*images, "Option1_2"), Qt::LeftButton);  // seesaaブログ
  // The address of a single uploaded image is all the page is given, and the command line run
  // below gets the same one, so both derive the new addresses from equal input.
  const std::string uploaded = "https://blog.seesaa.jp/contents/ponsuke/image/7.jpg";
  QLineEdit* box = Find<QLineEdit>(*images, "Text1");
  QTest::keyClicks(box, ToQString(uploaded));
  QTest::mouseClick(Find<QPushButton>(*images, "Command4"), Qt::LeftButton);
  ASSERT_EQ(Messages(), 2);
  // The message must report 0 images still loaded from the old service, meaning that every image
  // address was replaced.
  EXPECT_NE(platform_.Calls().back().argument.find("元のサービスから読み込む画像：0 個"), std::string::npos)
      << platform_.Calls().back().argument;
  // The bytes are read before the command line export runs, because that writes the same file name
  // in the same directory and would otherwise be compared with itself.
  const std::string exported = ReadBytes(scratch_.path() / "divorez_uvodez.txt");
  EXPECT_EQ(exported.find(server_.base() + "/ponsuke/file/"), std::string::npos);

  const CliRun cli = RunCli({"export", "seesaa", "--image-base", uploaded, "--images", "画像", "--base", server_.base()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(exported, ReadBytes(scratch_.path() / "divorez_uvodez.txt"));
}

}  // namespace
