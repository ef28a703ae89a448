// The image page of ハコビンガー＋: the image download, the destination, one uploaded image's address, the export.
#include "plus_images_page.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <streambuf>

#include "archive_merge.h"
#include "failure_details.h"
#include "file_io.h"
#include "final_export.h"
#include "flat_folder_summary.h"
#include "image_export.h"
#include "image_manifest.h"
#include "image_robots.h"
#include "import_check.h"
#include "number_text.h"
#include "page_job.h"
#include "plus_download_page.h"
#include "service_address.h"
#include "settings.h"
#include "source_images.h"
#include "stoppable_http_client.h"
#include "working_folder.h"

namespace {

// Fetches the images named in the merged text into one flat folder, then writes an import file
// that points at the uploaded copies. Clicks arrive by control name and find their method in this
// table. A download lists the addresses first, then runs as a background job: the job counts into
// done_ and leaves result_ and robotsForbade_ under mutex_. The page's timer calls Tick, which
// shows the figures and, once the job has ended, takes the result and passes it to Finish. The
// export needs the folder record that a download leaves, so it comes after.
constexpr ClickHandler<PlusImagesPage> kClicks[] = {
    {"Command1", &PlusImagesPage::Command1Click}, {"Command2", &PlusImagesPage::Command2Click},
    {"Command3", &PlusImagesPage::Command3Click}, {"Command4", &PlusImagesPage::Command4Click},
    {"Command5", &PlusImagesPage::Command5Click}, {"Command6", &PlusImagesPage::Command6Click},
};

// Five looks a second at the job's counter; the end of a job is noticed at most about this much
// late.
constexpr std::chrono::milliseconds kTickInterval{200};

// The page's messages, each written here once.
constexpr std::string_view kNoMergedFile =
    "パイルダーオン.txt が読めないよ。\r\n先に記事をダウンロードして、パイルダー・オン！してね。";
constexpr std::string_view kNoImages = "元のサービスから読み込んでいる画像は、もうないよ。";
// For a download that could not start at all, as opposed to one that missed some images.
constexpr std::string_view kFolderUnusable = "「画像」フォルダを使えないよ。";
constexpr std::string_view kStoppedWords = "中断したよ。画像をダウンロードで続きから。";
constexpr std::string_view kRobotsForbid =
    "画像のサーバーが robots.txt で断っているから、取れない画像があるよ。\r\n"
    "その画像は、元のサービスから読み込んだままになるよ。";
// Also shown when the server fell silent, unless robots.txt forbade an image: then that message
// takes its place.
constexpr std::string_view kSomeMissing =
    "取れなかった画像があるよ。\r\nしばらく待ってから画像をダウンロードすると、まだのものだけやり直すよ。";
constexpr std::string_view kNoSample = "アップロードした画像のアドレスを一つ入れてね。\r\n例：https://blog-imgs-NN.fc2.com/.../画像の名前.jpg";
constexpr std::string_view kBadSample =
    "そのアドレスは使えないよ。\r\nアップロードした画像の一つを、ブラウザで開いたときのアドレスのまま入れてね。";
// For each setup that is not ready for a reason other than the sample address.
constexpr std::string_view kNoFolderRecord = "「画像」フォルダの記録が読めないよ。\r\n先に画像をダウンロードしてね。";
constexpr std::string_view kAskClose = "画像のダウンロードの途中だよ。中断して終わる？\r\n（次に画像をダウンロードすると続きから取れるよ）";

// The image download's lines, one per image, only counted: the page shows the figures itself.
class LineCounter final : public std::streambuf {
 public:
  explicit LineCounter(std::atomic<std::uint64_t>& lines) : lines_(lines) {}

 protected:
  // The buffer has no put area, so each character written to the stream comes here. Only line ends
  // count: "a\nb\n" adds 2.
  int overflow(int c) override {
    if (c == '\n') ++lines_;
    return c;
  }

 private:
  // The page's done_, raised on the job's thread while Tick reads it on the page's, hence atomic.
  std::atomic<std::uint64_t>& lines_;
};

// Worked out anew at each call, so it follows the current working folder.
std::filesystem::path ImageFolder() { return WorkingFolder::Current().FileNamed(kImageFolderName); }

// The summary in words: how many, how large, which were renamed, which are over a destination's limit;
// in short lines, so that each fits the page's width also in a fixed-width Gothic.
std::string SummaryWords(const FlatFolderSummary& summary) {
  std::string words = "画像 " + Grouped(summary.files) + " 個（" + SizeText(summary.bytes) + "）";
  words += "　名前を変えたもの " + Grouped(summary.renamed.size()) + " 個";
  // An empty folder has no largest file to name.
  if (summary.files > 0) words += "\r\nいちばん大きいのは " + summary.largest.name + "（" + SizeText(summary.largest.size) + "）";
  std::string over;
  // Only destinations with at least one file over their limit add words; when none has, the line
  // is left out below.
  for (const FlatFolderSummary::Destination& destination : summary.destinations)
    if (!destination.over.empty()) over += "　" + std::string(destination.row->caption) + " " + Grouped(destination.over.size()) + " 個";
  if (!over.empty()) words += "\r\n大きすぎるもの：" + over;
  return words;
}

}  // namespace

namespace {

// All the buttons share the name Option1 and differ by index, which is also their position in
// TargetBlogRows; SelectedTarget relies on that order.
void AddOptions(PageTable& table, int firstTab) {
  // The destinations in two rows of two, as on the final page.
  constexpr TwipsRect kOptionPlaces[] = {
      {240, 3000, 1695, 255},
      {2040, 3000, 1695, 255},
      {240, 3300, 1695, 255},
      {2040, 3300, 1695, 255},
  };
  // The loop indexes kOptionPlaces by destination, so a fifth row without a fifth place would read
  // past the array; this stops the build instead.
  static_assert(std::size(kOptionPlaces) == TargetBlogCount, "every destination needs a place on the page");
  for (std::size_t index = 0; index < TargetBlogCount; ++index) {
    const int element = static_cast<int>(index);
    // Only the first button carries kGroup. With firstTab 3 the four take tab places 3 to 6.
    table.controls.push_back({.name = "Option1",
                              .index = element,
                              .kind = ControlKind::OptionButton,
                              .caption = std::string(TargetBlogRows()[index].caption),
                              .rect = kOptionPlaces[index],
                              .flags = index == 0 ? kGroup : kNoFlags,
                              .tabIndex = firstTab + element});
  }
}

PageTable MakeTable() {
  PageTable table{
      "PlusImages",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("画像を移す"),
          StepLabelRow("Label2", "１．記事の画像を「画像」フォルダに取ってくるよ", {0, 600, 4695, 255}, kStepFont),
          ButtonRow("Command1", "画像をダウンロード", {120, 900, 1935, 375}, std::nullopt, 0),
          [] {
            // No job runs at the start, so there is nothing to stop; SetJobControls turns the
            // button on with the first download.
            Control stop = ButtonRow("Command2", "中断", {2160, 900, 1000, 375}, std::nullopt, 1);
            stop.enabledAtStart = false;
            return stop;
          }(),
          ButtonRow("Command3", "フォルダを開く", {3255, 900, 1380, 375}, std::nullopt, 2),
          {.name = "ProgressBar1", .kind = ControlKind::ProgressBar, .caption = "画像のダウンロードの進み具合",
           .rect = {120, 1380, 4515, 255}},
          StepLabelRow("Label3", "", {0, 1680, 4695, 255}, kStepFont),
          LabelRow("Label4", "", {0, 1980, 4695, 720}, kStepFont),  // three lines
          StepLabelRow("Label5", "２．ちなみにさ、何のブログに引っ越しちゃうの？", {0, 2700, 4695, 255}, kStepFont),
      },
      "ハコビンガー＋",
  };
  // Places 0 to 2 belong to Command1 to Command3 above.
  constexpr int kFirstOptionTab = 3;
  AddOptions(table, kFirstOptionTab);
  // 3 + 4 destinations = 7 for the text box, then 8, 9 and 10 for the last three buttons. Another
  // destination moves them all along.
  constexpr int kAfterOptions = kFirstOptionTab + static_cast<int>(TargetBlogCount);
  // The box is called by the label that asks for it.
  const Control sampleLabel =
      StepLabelRow("Label6", "アップロードした画像のアドレス（どれか一つ）", {0, 3660, 4695, 255}, kStepFont);
  const Control rest[] = {
      sampleLabel,
      {.name = "Text1", .kind = ControlKind::TextBox, .rect = {120, 3960, 4515, 330}, .tabIndex = kAfterOptions,
       .accessibleName = sampleLabel.caption},
      ButtonRow("Command4", "書き出し", {1320, 4380, 1935, 435}, kStepBoldFont, kAfterOptions + 1),
      BackButtonRow("Command5", kAfterOptions + 2),
      NextButtonRow("Command6", "終わりャー", kAfterOptions + 3),
  };
  table.controls.insert(table.controls.end(), std::begin(rest), std::end(rest));
  return table;
}

}  // namespace

const PageTable& PlusImagesPage::Table() {
  // Built at the first call and kept for the life of the program, so callers may hold the
  // reference.
  static const PageTable table = MakeTable();
  return table;
}

PlusImagesPage::~PlusImagesPage() {
  // The job writes done_, mutex_ and result_, which are declared after job_ and so destroyed
  // before it. It must have ended before any member goes; the stop request comes first to keep the
  // wait in Join short.
  job_.RequestStop();
  job_.Join();
}

// Option1 has no row in the table: its choice is read from the buttons at the export, not followed
// click by click.
void PlusImagesPage::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

std::string PlusImagesPage::SourceBase() const {
  // The cast holds because MakePlusForm makes a PlusDownloadPage for this id. With no such form,
  // or before its first start, the program's setting serves instead.
  if (const auto* download = static_cast<const PlusDownloadPage*>(CurrentShell().FormOf(PageId::PlusDownload))) {
    const std::string base = download->ServiceBase();
    if (!base.empty()) return base;
  }
  return std::string(SourceBaseUrl);
}

TargetBlog PlusImagesPage::SelectedTarget() const {
  const std::vector<bool> values = View().OptionValues("Option1");
  // vector<bool> packs its values and has no bool array to point to, so they are copied into one
  // for the call.
  const auto selected = std::make_unique<bool[]>(values.size());
  for (std::size_t index = 0; index < values.size(); ++index) selected[index] = values[index];
  return TargetBlogFromOptions({selected.get(), values.size()});
}

// Start, export and back are off while a job runs, and stop is on only then. Command3 stays on
// because the folder may be opened at any time, Command6 because closing asks first.
void PlusImagesPage::SetJobControls(bool running) {
  View().SetEnabled("Command1", !running);
  View().SetEnabled("Command2", running);
  View().SetEnabled("Command4", !running);
  View().SetEnabled("Command5", !running);
}

void PlusImagesPage::Command1Click() {
  // A second start would reset total_ and done_ under the running job.
  if (job_.Running()) return;
  const std::filesystem::path merged = WorkingFolder::Current().FileNamed(MergedFileName);
  const std::string base = SourceBase();
  // The list is read here, before the job, so that a missing file or an empty list is told at once
  // and no timer starts.
  const SourceImagesResult images = ListSourceImages(merged, base);
  if (!images.read) {
    CurrentPlatform().ShowMessage(kNoMergedFile, FailureDetails(images.failedPath, images.reason));
    return;
  }
  if (images.addresses.empty()) {
    View().SetText("Label4", std::string(kNoImages));
    CurrentPlatform().ShowMessage(kNoImages);
    return;
  }
  // Set before Start: the job counts up from done_, and Tick divides the work by total_.
  total_ = images.addresses.size();
  done_ = 0;
  {
    std::lock_guard lock(mutex_);
    // Drops the result of an earlier run, so that Tick can hand Finish only what this run stored.
    result_.reset();
  }
  View().SetProgress("ProgressBar1", 0, total_);
  View().SetText("Label3", "画像 0／" + Grouped(total_));
  View().SetText("Label4", "");
  SetJobControls(true);
  started_ = std::chrono::steady_clock::now();
  // The job gets its own copies of the addresses and waits, since the local list is gone once this
  // method returns. It does use `this`, which the destructor's Join keeps valid.
  job_.Start([this, addresses = images.addresses, polite = polite_](std::stop_token stop) {
    const std::unique_ptr<HttpClient> system = MakeHttpClient(ProgramUserAgent());
    StoppableHttpClient client(*system, stop);
    // The client and the waits between requests both get the stop token, so a stop need not wait
    // for the next image.
    PoliteFetcher fetcher(client, polite, [stop](std::chrono::milliseconds wait) { BackgroundJob::Sleep(stop, wait); });
    // Progress lines go through this stream into done_; no text is kept.
    LineCounter counter(done_);
    std::ostream lines(&counter);
    DownloadProgress progress(lines, false, addresses.size());
    // As polite as the command line: each image host's robots.txt is asked and obeyed.
    ImageRobots robots(fetcher);
    bool forbidden = false;
    const AddressRefusal refusal = [&](const std::string& address, std::optional<FetchResult>& asked) {
      std::optional<std::string> refused = robots.Refusal(address, asked);
      // Once set, the flag stays set for the run. A refusal that comes with a fetch result in
      // `asked` does not set it, so such a failure is not blamed on robots.txt.
      forbidden = forbidden || (refused && !asked);
      return refused;
    };
    // The lambdas hold references to locals of this job, which outlive the call.
    ImageDownloadResult result = DownloadImages(addresses, ImageFolder(), fetcher, progress, ImageLayout::Flat,
                                                [&stop] { return stop.stop_requested(); }, refusal);
    // Locked only for the handover, never during the download, so Tick is not held up.
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
    robotsForbade_ = forbidden;
  });
  View().StartTimer(kTickInterval);
}

void PlusImagesPage::Command2Click() { StopJobClick(job_, View()); }

void PlusImagesPage::Tick() {
  // An ended job still counts as running until it is taken back below; that is how its last tick
  // gets past this line.
  if (!job_.Running()) return;
  // Asked before done_ is read: if the job has ended, the count that follows is final. The other
  // way round, the last images could be missing from the closing figures.
  const bool finished = job_.Finished();
  // The counter counts lines, not images. With 12 images and 13 lines this gives 12, and total_ -
  // done below stays 0 instead of wrapping round.
  const std::uint64_t done = std::min<std::uint64_t>(done_, total_);
  View().SetProgress("ProgressBar1", done, total_);
  View().SetText("Label3", "画像 " + Grouped(done) + "／" + Grouped(total_) +
                               TimeLeftWords(std::chrono::steady_clock::now() - started_, done, total_ - done));
  if (!finished) return;
  // Asked while the job is still held, before it is taken back.
  const bool stopped = job_.StopRequested();
  TakeBackEndedJob(job_, View());
  SetJobControls(false);
  std::optional<ImageDownloadResult> result;
  bool robotsForbade = false;
  {
    std::lock_guard lock(mutex_);
    // The move leaves result_ holding an emptied value, not nothing; Command1Click resets it
    // before the next run.
    result = std::move(result_);
    robotsForbade = robotsForbade_;
  }
  // A job that stored no result ends here with the controls already restored.
  if (result) Finish(*result, stopped, robotsForbade);
}

void PlusImagesPage::Finish(const ImageDownloadResult& result, bool stopped, bool robotsForbade) {
  if (!result.started) {
    CurrentPlatform().ShowMessage(kFolderUnusable, FailureDetails(result.failedPath, result.reason));
    return;
  }
  ImageManifest manifest;
  std::string reason;
  // The figures come from the folder's record, not from this run's result. If the record cannot be
  // read, the summary is empty and the page goes on.
  const std::string summary = manifest.Read(ImageFolder(), reason) ? SummaryWords(SummarizeFlatFolder(manifest)) : std::string();
  // The user asked for the stop, so the words on the page are enough and no message about missing
  // images follows.
  if (stopped) {
    View().SetText("Label4", std::string(kStoppedWords) + "\r\n" + summary);
    return;
  }
  View().SetText("Label4", summary);
  // Either sign is enough: images missing from the tally, or a server that stopped answering.
  if (!result.tally.whole() || result.serverSilent) {
    std::string details;
    for (const std::string& line : result.tally.notThere) details += line + "\r\n";
    // When images are missing for both reasons, the robots.txt message wins; the details list the
    // missing ones either way.
    CurrentPlatform().ShowMessage(robotsForbade ? kRobotsForbid : kSomeMissing, details);
  }
}

void PlusImagesPage::Command3Click() {
  const std::filesystem::path folder = ImageFolder();
  MakeFolders(folder);  // shown even while empty; one that cannot be made, the file manager reports
  // A file address opens the folder in the file manager on every system: "file:///C:/..." on Windows.
  std::string path = PathToUtf8(folder);
  std::replace(path.begin(), path.end(), '\\', '/');
  CurrentPlatform().OpenDocument(View().Window(), (path.starts_with("/") ? "file://" : "file:///") + path);
}

void PlusImagesPage::Command4Click() {
  // A running download is still filling the folder that the export reads.
  if (job_.Running()) return;
  const TargetBlog target = SelectedTarget();
  const std::optional<ServiceAddress> source = ParseServiceAddress(SourceBase());
  std::string sample = View().Text("Text1");
  const std::size_t first = sample.find_first_not_of(" \t\r\n");
  // Trims both ends, as pasted addresses often bring spaces or a line end. For "  ab\n" first is 2
  // and the last kept place 3, so 3 - 2 + 1 = 2 characters remain. Blank text is caught first,
  // because substr from npos would throw.
  sample = first == std::string::npos ? std::string() : sample.substr(first, sample.find_last_not_of(" \t\r\n") - first + 1);
  // Checked before the address, so that someone who has chosen nothing is asked for the
  // destination first.
  if (target == 0) {
    // No destination: the final page's own answer, and no file.
    const ExportResult none = ExportForTarget(target);
    CurrentPlatform().ShowMessage(none.message);
    return;
  }
  if (sample.empty()) {
    CurrentPlatform().ShowMessage(kNoSample);
    return;
  }
  if (!source) {
    CurrentPlatform().ShowMessage(kBadSample);
    return;
  }
  // The lambda bounds the wait cursor: it is gone before any message below appears.
  const UploadedImagesExport done = [&] {
    WaitCursor wait(View());
    return ExportWithUploadedImages(target, WorkingFolder::Current(), sample, ImageFolder(), *source);
  }();
  if (!done.setup.ready) {
    CurrentPlatform().ShowMessage(done.setup.badImageBase ? kBadSample : kNoFolderRecord, done.setup.japanese);
    return;
  }
  // The result may be read only now that setup.ready has been checked.
  const ExportResult& result = *done.result;
  if (result.outcome != ExportOutcome::Exported) {
    CurrentPlatform().ShowMessage(result.message, FailureDetails(result.failedPath, result.reason));
    return;
  }
  // What `check` counts in the written file: the images that still load from the source.
  CheckOptions options;
  options.targets = {target};
  options.sourceBaseUrl = source->base;
  // Reads back the file just written, so the count shown is of what it really holds, judged by the
  // same source base as the export.
  const CheckResult check = CheckImportFile(PathFromUtf8(result.writtenPath), options);
  const std::string left = "元のサービスから読み込む画像：" + Grouped(check.summary.sourceImages) + " 個";
  CurrentPlatform().ShowMessage(result.message + "\r\n\r\n" + left,
                                WrittenFileDetails(result.writtenPath, NoteOnUnconverted(result.unconverted).japanese) +
                                    "\r\n画像の置き場所：" + done.setup.base);
}

void PlusImagesPage::CloseRequested() {
  // False means the job goes on, and the program with it.
  if (!EndJobBeforeClose(job_, View(), kAskClose)) return;
  CurrentPlatform().EndProgram();
}

void PlusImagesPage::Command5Click() { GoToPage(this, PageId::PlusDownload); }
// The same way out as closing the window, with the same question while a job runs.
void PlusImagesPage::Command6Click() { CloseRequested(); }
