// The download page of ハコビンガー＋: the address box, 開始 and 中断 on a worker thread, the progress, the merge.
#include "plus_download_page.h"

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "download_progress.h"
#include "dropped_folders.h"
#include "file_io.h"
#include "form7.h"
#include "merge_details.h"
#include "message.h"
#include "number_text.h"
#include "page_job.h"
#include "pasted_blog_address.h"
#include "stoppable_http_client.h"
#include "working_folder.h"

namespace {

// Runs a blog download on a worker thread and keeps the page's controls in step with it.
// Command1Click checks the address, clears the last run's results and starts the job; the worker
// leaves its counts and final report in snapshot_ under mutex_ and touches no control itself. Tick
// copies the snapshot to the page and, once the job has ended, joins it and hands the report to
// Finish. Finish picks the words for the way the run stopped and decides whether Command3 may
// merge the downloaded pages.
constexpr ClickHandler<PlusDownloadPage> kClicks[] = {
    {"Command1", &PlusDownloadPage::Command1Click}, {"Command2", &PlusDownloadPage::Command2Click},
    {"Command3", &PlusDownloadPage::Command3Click}, {"Command4", &PlusDownloadPage::Command4Click},
    {"Command5", &PlusDownloadPage::Command5Click},
};

// The page looks at the worker about five times a second, so an ended job is noticed within
// roughly one interval.
constexpr std::chrono::milliseconds kTickInterval{200};
// As many failures as a box shows at once; the count says the rest.
constexpr std::size_t kFailuresListed = 20;

// The page's messages, each written here once.
constexpr std::string_view kNoAddress =
    "ブログのアドレスを入れてね。\r\n例：https://fanblogs.jp/ブログID/\r\n（ブログのどのページのアドレスでもいいよ）";
constexpr std::string_view kAskClose = "ダウンロードの途中だよ。中断して終わる？\r\n（次に開始すると続きから取れるよ）";
// Goes into Label5 rather than a message box: the user asked for this stop.
constexpr std::string_view kStoppedWords = "中断したよ。開始でまた続きから取れるよ。";
constexpr std::string_view kRobotsForbid =
    "このブログは robots.txt でダウンロードを断っているから、取れないよ。\r\n"
    "ブログの設定を確かめてから、もう一度開始してね。";
// Serves both RobotsUnreadable and HostSilent; the detail shown with it carries the reason.
constexpr std::string_view kRobotsUnreadable =
    "ブログのサーバーにつながらないよ。\r\nネットにつながっているか、アドレスが合っているか確かめて、もう一度開始してね。";
constexpr std::string_view kTemplateMissing =
    "記事がMT形式になっていないよ。テンプレートの差し替えがまだみたい。\r\n"
    "手順２ャーのをファンブログの１記事に貼り付けて保存してから、もう一度開始してね。";
constexpr std::string_view kConnectionLost =
    "サーバーから返事が来なくなったよ。\r\nしばらく待ってから開始すると、続きから取れるよ。";
constexpr std::string_view kUnwritable =
    "ダウンロードのフォルダに書けないよ。ディスクがいっぱいかも。\r\n空きを作ってから開始すると、続きから取れるよ。";
// Shared by QueueFull, CrawlDelayTooLong and FolderBusy, so the wording stays general and
// stopDetail gives the cause.
constexpr std::string_view kCannotGoOn = "ダウンロードを続けられないよ。\r\n理由を確かめてから、もう一度開始してね。";
constexpr std::string_view kPageLimit = "一度に取れる数を超えたよ。開始すると続きから取れるよ。";
constexpr std::string_view kNothingFound =
    "記事が一つも見つからなかったよ。\r\nアドレスがブログのものか確かめてね。";
constexpr std::string_view kSomeFailed = "取れなかったページがあるよ。\r\nしばらく待ってから開始すると、もう一度試せるよ。";

// The crawl's progress lines have no reader here: the page shows the same figures itself.
class NullBuffer final : public std::streambuf {
 protected:
  // Returning the character reports success; the base class returns end-of-file here, which would
  // set badbit on the stream.
  int overflow(int c) override { return c; }
};

// Pages already there count as saved but not toward the pace: with 50 there and 10 downloaded in
// 20 s, the pace is 2 s a page, not a third of a second.
std::string ProgressWords(const DownloadTally& articles, std::uint64_t found, std::chrono::steady_clock::duration spent) {
  const std::uint64_t saved = articles.downloaded + articles.alreadyThere;
  std::string words = "記事　保存 " + Grouped(saved) + "／見つけた " + Grouped(std::max(found, articles.done()));
  // The time left, from the pace of the pages that took a request so far.
  const std::uint64_t fetched = articles.downloaded + articles.failed + articles.missing;
  // The min keeps the unsigned subtraction from wrapping: 10 found with 4 done leaves 6, and 3
  // found with 5 done leaves 0.
  const std::uint64_t left = found - std::min(found, articles.done());
  return words + TimeLeftWords(spent, fetched, left);
}

// Joins the three failure lists with articles first, so the cut at kFailuresListed drops page
// failures before article ones. With 23 lines, 20 are listed, the next line mentions 3 more, and
// the total says 23.
std::string FailureLines(const BlogDownloadReport& report) {
  std::vector<std::string> lines = report.articleFailures;
  lines.insert(lines.end(), report.notMtEntries.begin(), report.notMtEntries.end());
  lines.insert(lines.end(), report.pageFailures.begin(), report.pageFailures.end());
  std::string details;
  for (std::size_t i = 0; i < lines.size() && i < kFailuresListed; ++i) details += lines[i] + "\r\n";
  if (lines.size() > kFailuresListed) details += "（ほかに " + Grouped(lines.size() - kFailuresListed) + " 件）\r\n";
  return details + "合わせて " + Grouped(lines.size()) + " 件";
}

// The download and the merge both take the folder from here, so the merge reads where the job
// wrote.
std::filesystem::path DownloadFolder() { return WorkingFolder::Current().FileNamed(kDownloadFolderName); }

}  // namespace

const PageTable& PlusDownloadPage::Table() {
  // The box is called by the label that asks for it.
  static const Control kAddressLabel =
      StepLabelRow("Label2", "１．ブログのどれかのページのアドレスを入れてね", {0, 660, 4695, 255}, kStepFont);
  static const PageTable table{
      "PlusDownload",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("記事をダウンロード"),
          kAddressLabel,
          {.name = "Text1", .kind = ControlKind::TextBox, .rect = {120, 960, 4515, 330}, .tabIndex = 0,
           .accessibleName = kAddressLabel.caption},
          StepLabelRow("Label3", "２．開始をクリック。中断しても開始で続きから。", {0, 1440, 4695, 255}, kStepFont),
          ButtonRow("Command1", "開始", {120, 1740, 2000, 375}, kStepBoldFont, 1),
          [] {
            Control stop = ButtonRow("Command2", "中断", {2640, 1740, 2000, 375}, kStepBoldFont, 2);
            // Matches the idle state that SetJobControls(false) restores: there is nothing to stop
            // until a job runs.
            stop.enabledAtStart = false;
            return stop;
          }(),
          {.name = "ProgressBar1", .kind = ControlKind::ProgressBar, .caption = "ダウンロードの進み具合",
           .rect = {120, 2220, 4515, 255}},
          StepLabelRow("Label4", "", {0, 2520, 4695, 255}, kStepFont),
          LabelRow("Label5", "", {0, 2820, 4695, 495}, kStepFont),
          StepLabelRow("Label6", "３．パイルダー・オン！をする。　絶対する。", {0, 3420, 4695, 255}, kStepFont),
          [] {
            Control merge = ButtonRow("Command3", "パイルダー・オン！", {1320, 3720, 1935, 495}, kStepBoldFont, 3);
            // Stays off until Finish sees a run that left at least one article to merge.
            merge.enabledAtStart = false;
            return merge;
          }(),
          // Three lines: the template note takes three in a fixed-width Gothic.
          LabelRow("Label7", "", {0, 4260, 4695, 660}, kStepFont),
          ButtonRow("Command4", "終わりャー", kBackButtonRect, kButtonFont, 5),
          NextButtonRow("Command5", "画像を移すへ", 4),
      },
      "ハコビンガー＋",
  };
  return table;
}

PlusDownloadPage::~PlusDownloadPage() {
  // The job writes into this page: it ends before the page does.
  job_.RequestStop();
  // Joining in the destructor's body, before any member is destroyed, keeps mutex_ and snapshot_
  // alive for the worker whatever order the members are declared in.
  job_.Join();
}

void PlusDownloadPage::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

// Command3 goes off when a job starts but does not come back when it ends, because Finish decides
// that from the report. With Command5 off, the user stays on this page while the job runs.
void PlusDownloadPage::SetJobControls(bool running) {
  View().SetEnabled("Command1", !running);
  View().SetEnabled("Command2", running);
  View().SetEnabled("Text1", !running);
  View().SetEnabled("Command5", !running);
  if (running) View().SetEnabled("Command3", false);
}

void PlusDownloadPage::Command1Click() {
  // Without this check, Start would join the running job and freeze the page until it ended.
  if (job_.Running()) return;
  const std::optional<BlogScope> blog = BlogOfPastedAddress(View().Text("Text1"));
  if (!blog) {
    CurrentPlatform().ShowMessage(kNoAddress);
    return;
  }
  // Kept after the run, since Command3Click and ServiceBase need the blog. A refused address
  // returns above and leaves the earlier blog in place.
  blog_ = blog;
  // The box shows the one form the download takes.
  View().SetText("Text1", blog->Top().Text());
  View().SetText("Label5", "");
  View().SetText("Label7", "");
  {
    std::lock_guard lock(mutex_);
    // Drops the last run's counts and report, so the first ticks do not show old figures.
    snapshot_ = {};
  }
  View().SetProgress("ProgressBar1", 0, 0);
  View().SetText("Label4", ProgressWords({}, 0, {}));
  SetJobControls(true);
  started_ = std::chrono::steady_clock::now();
  BlogDownloadOptions options;
  options.folder = DownloadFolder();
  options.polite = polite_;
  // The job gets its own copies of the blog and the options, so the worker does not read blog_ or
  // the controls. It is mutable because the callbacks below need the worker's stop token and can
  // only be added here.
  job_.Start([this, blog = *blog, options](std::stop_token stop) mutable {
    options.sleep = [stop](std::chrono::milliseconds wait) { BackgroundJob::Sleep(stop, wait); };
    options.stopRequested = [stop] { return stop.stop_requested(); };
    // Stores the figures for Tick to show, because the controls belong to the user-interface
    // thread.
    options.progressed = [this](const DownloadTally& articles, std::uint64_t found) {
      std::lock_guard lock(mutex_);
      snapshot_.articles = articles;
      snapshot_.found = found;
    };
    const std::unique_ptr<HttpClient> system = MakeHttpClient(ProgramUserAgent());
    // Refers to *system, so it is declared after it and destroyed before it.
    StoppableHttpClient client(*system, stop);
    NullBuffer nothing;
    std::ostream progress(&nothing);
    BlogDownloadReport report = DownloadBlog(blog, client, options, progress, false);
    // Locked only once DownloadBlog has returned: progressed takes the same mutex, and Tick would
    // otherwise wait on it for the whole run.
    std::lock_guard lock(mutex_);
    snapshot_.report = std::move(report);
  });
  View().StartTimer(kTickInterval);
}

// Only asks for the stop. The ticks go on, and Tick restores the buttons once the worker has
// returned.
void PlusDownloadPage::Command2Click() { StopJobClick(job_, View()); }

void PlusDownloadPage::Tick() {
  if (!job_.Running()) return;
  // Read before the snapshot is copied. The worker stores its report before finished_ becomes
  // true, so a true value here means the copy below holds the report. In the opposite order, a job
  // ending between the two reads would be taken back without its report, and Finish would not run.
  const bool finished = job_.Finished();
  Snapshot now;
  {
    std::lock_guard lock(mutex_);
    now = snapshot_;
  }
  // The total is raised to the done count when found is lower, so the bar does not run past its
  // end.
  View().SetProgress("ProgressBar1", now.articles.done(), std::max(now.found, now.articles.done()));
  View().SetText("Label4", ProgressWords(now.articles, now.found, std::chrono::steady_clock::now() - started_));
  if (!finished) return;
  // The join comes before the buttons change: Command1Click returns at once while the job still
  // counts as running.
  TakeBackEndedJob(job_, View());
  SetJobControls(false);
  if (now.report) Finish(*now.report);
}

// The total adds this run's articles to those from before: 30 saved and 120 already there read as
// 150, with 30 for this run.
void PlusDownloadPage::Finish(const BlogDownloadReport& report) {
  const std::uint64_t articles = report.saved + report.alreadyThere;
  const std::string counts = "記事 " + Grouped(articles) + " 件（今回 " + Grouped(report.saved) + " 件）";
  // The cases that return leave Command3 off, as SetJobControls(true) set it at the start. Only
  // NoArticles and Whole go on to the code below the switch.
  switch (report.stop) {
    case BlogDownloadStop::Interrupted: View().SetText("Label5", std::string(kStoppedWords) + "\r\n" + counts); return;
    case BlogDownloadStop::RobotsForbid:
      View().SetText("Label5", "止まったよ。");
      CurrentPlatform().ShowMessage(kRobotsForbid, "robots.txt：" + report.stopDetail);
      return;
    case BlogDownloadStop::RobotsUnreadable:
    case BlogDownloadStop::HostSilent:
      View().SetText("Label5", "止まったよ。");
      CurrentPlatform().ShowMessage(kRobotsUnreadable, "理由：" + report.stopDetail);
      return;
    case BlogDownloadStop::TemplateMissing:
      View().SetText("Label5", "止まったよ。");
      CurrentPlatform().ShowMessage(kTemplateMissing, FailureLines(report));
      return;
    case BlogDownloadStop::ConnectionLost:
      View().SetText("Label5", "止まったよ。" + counts);
      CurrentPlatform().ShowMessage(kConnectionLost, FailureLines(report));
      return;
    case BlogDownloadStop::StateUnwritable:
      View().SetText("Label5", "止まったよ。" + counts);
      CurrentPlatform().ShowMessage(kUnwritable, "理由：" + report.stopDetail);
      return;
    case BlogDownloadStop::PageLimit:
      View().SetText("Label5", "止まったよ。" + counts);
      CurrentPlatform().ShowMessage(kPageLimit);
      return;
    case BlogDownloadStop::QueueFull:
    case BlogDownloadStop::CrawlDelayTooLong:
    case BlogDownloadStop::FolderBusy:
      View().SetText("Label5", "止まったよ。" + counts);
      CurrentPlatform().ShowMessage(kCannotGoOn, "理由：" + report.stopDetail);
      return;
    case BlogDownloadStop::NoArticles:
    // Whole can still come with failed pages, so report.whole() is asked again below.
    case BlogDownloadStop::Whole: break;
  }
  if (articles == 0) {
    View().SetText("Label5", "記事がないよ。");
    CurrentPlatform().ShowMessage(kNothingFound, report.whole() ? std::string() : FailureLines(report));
    return;
  }
  // Every page found was handled: what is there can be merged, what failed is named.
  View().SetEnabled("Command3", true);
  if (report.whole()) {
    View().SetText("Label5", "全部取れたよ！ " + counts + "\r\n次はパイルダー・オン！");
    return;
  }
  View().SetText("Label5", "取れなかったページがあるよ。" + counts);
  CurrentPlatform().ShowMessage(kSomeFailed, FailureLines(report));
}

void PlusDownloadPage::Command3Click() {
  // blog_ is empty until an address has been accepted, and the lines below dereference it. A
  // running job may still be writing the pages that the merge would read.
  if (!blog_ || job_.Running()) return;
  // Exactly the article pages of this blog in the download folder, as `merge` takes the folder.
  const std::string blogFolder = PathToUtf8(DownloadFolder() / PathFromUtf8(blog_->LocalPath(blog_->Top())));
  ArchivePageList pages;
  pages.AddDroppedPaths(PathsWithFolderPages(std::vector<std::string>{blogFolder}));
  // The lambda limits the wait cursor to the merge: it is gone before the message box opens. The
  // merge runs on the calling thread, so the page does not respond meanwhile.
  const MergeResult result = [this, &pages] {
    WaitCursor wait(View());
    return MergeArchivePages(pages, BlogServiceBase(*blog_));
  }();
  CurrentPlatform().ShowMessage(result.message, MergeDetails(result));
  // Step 6's own note: the template of step 1 can go back now.
  if (result.outcome == MergeOutcome::Merged) View().SetText("Label7", Form7::Table().Find("Label4")->caption);
}

// Empty until Command1Click has accepted an address.
std::string PlusDownloadPage::ServiceBase() const { return blog_ ? BlogServiceBase(*blog_) : std::string(); }

void PlusDownloadPage::CloseRequested() {
  // A refusal leaves the job and its ticks running as before. After a yes, the page waits here
  // until the worker has returned, and that run's report is not shown.
  if (!EndJobBeforeClose(job_, View(), kAskClose)) return;
  CurrentPlatform().EndProgram();
}

// Takes the same path as closing the window, so ending by the button during a download asks first
// too.
void PlusDownloadPage::Command4Click() { CloseRequested(); }
void PlusDownloadPage::Command5Click() { GoToPage(this, PageId::PlusImages); }
