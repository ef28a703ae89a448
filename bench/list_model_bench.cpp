// A drop of a large blog's 32,767 page files onto the step 6 list, against reading the drop's names alone;
// a drop of the downloaded folder of 30,000 pages, against walking that folder alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "qt_page.h"

using namespace Qt::StringLiterals;

namespace {

// The most names the list holds: the whole of a large blog in one drop.
constexpr int kDroppedFiles = 32767;
constexpr double kTargetSeconds = 0.5;
// A blog's downloaded folder with this many article pages below it, dropped as one folder: the file
// system's walk alone takes a good part of the time, so the target is a second.
constexpr int kFolderPages = 30000;
constexpr double kFolderTargetSeconds = 1.0;

// Files named 0, one per article folder, as the downloader leaves them.
QList<QUrl> ArchiveUrls() {
  QList<QUrl> urls;
  urls.reserve(kDroppedFiles);
  for (int article = 1; article <= kDroppedFiles; ++article)
    urls.append(QUrl::fromLocalFile(u"/home/user/pages/myblog/archive/%1/0"_s.arg(article)));
  return urls;
}

const QList<QUrl>& Urls() {
  static const QList<QUrl> urls = ArchiveUrls();
  return urls;
}

// Counts the list's paints, to be sure the timed span really includes drawing the new names.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The real page, shown; the drop is a real QDropEvent on the list's viewport, and the time runs
// until the view has laid out and painted the names. Returns the seconds, or a negative number when
// the list did not come to hold the rows or was not painted.
double SecondsToShowDrop(const QList<QUrl>& urls, int rows) {
  auto* page = new QtPage(PageId::Form7);
  auto* list = page->findChild<QListView*>(u"List1"_s);
  PaintCounter counter;
  list->viewport()->installEventFilter(&counter);
  page->show();
  // The empty list's first paint is over before the clock starts.
  while (counter.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
  counter.paints = 0;
  QMimeData mime;
  mime.setUrls(urls);
  const QPoint at = list->viewport()->rect().center();

  const auto start = std::chrono::steady_clock::now();
  // Qt delivers a drop only to the widget that took the drag's enter, as in a real drag.
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &move);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &drop);
  // The view lays out and paints from posted events and the window's next update request:
  // the names are on the screen once the first paint after the drop has happened.
  const auto giveUp = start + std::chrono::seconds(10);
  while (counter.paints == 0 && std::chrono::steady_clock::now() < giveUp)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  const auto end = std::chrono::steady_clock::now();

  const bool shown = list->model()->rowCount() == rows && counter.paints != 0;
  list->viewport()->removeEventFilter(&counter);
  delete page;
  return shown ? std::chrono::duration<double>(end - start).count() : -1;
}

// Each iteration a new page and one drop, timed until the rows are on the screen.
void TimeDrops(benchmark::State& state, const QList<QUrl>& urls, int rows) {
  for (auto _ : state) {
    const double seconds = SecondsToShowDrop(urls, rows);
    if (seconds < 0) {
      state.SkipWithError("the drop did not reach the list, or the list was not painted");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_DropOnStep6List(benchmark::State& state) {
  TimeDrops(state, Urls(), kDroppedFiles);
  state.counters["files"] = kDroppedFiles;
}
BENCHMARK(BM_DropOnStep6List)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A downloaded blog on disk: one folder per article below archive/, each with its page 0, and the blog's
// own index.html, as the downloader leaves them. Made once, removed at the end of the run.
class DownloadedBlog {
 public:
  DownloadedBlog() : root_(std::filesystem::temp_directory_path() / ("hakobinger-bench-" + std::to_string(getpid()))) {
    for (int article = 1; article <= kFolderPages; ++article) {
      const std::filesystem::path folder = root_ / "fanblogs.jp" / "myblog" / "archive" / std::to_string(article);
      std::filesystem::create_directories(folder);
      std::ofstream(folder / "0") << "TITLE: x\r\n--------\r\n";
    }
    std::ofstream(root_ / "fanblogs.jp" / "myblog" / "index.html") << "<html>";
  }
  ~DownloadedBlog() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path Archive() const { return root_ / "fanblogs.jp" / "myblog" / "archive"; }
  std::filesystem::path Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

const DownloadedBlog& Blog() {
  static const DownloadedBlog blog;
  return blog;
}

// The downloaded site's folder dropped whole: the walk for its pages, then the list as above.
void BM_DropFolderOnStep6List(benchmark::State& state) {
  TimeDrops(state, {QUrl::fromLocalFile(QString::fromStdString(Blog().Root().string()))}, kFolderPages);
  state.counters["pages"] = kFolderPages;
}
BENCHMARK(BM_DropFolderOnStep6List)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Baseline for the folder: the plainest walk of the same tree, counting its files named 0.
void BM_WalkFolderAlone(benchmark::State& state) {
  const std::filesystem::path root = Blog().Root();
  for (auto _ : state) {
    int pages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.path().filename() == "0") ++pages;
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = kFolderPages;
}
BENCHMARK(BM_WalkFolderAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Baseline: only reading the drop, the file paths as a plain list of strings.
void BM_ReadDroppedNames(benchmark::State& state) {
  QMimeData mime;
  mime.setUrls(Urls());
  for (auto _ : state) {
    const QList<QUrl> urls = mime.urls();
    QStringList names;
    names.reserve(urls.size());
    for (const QUrl& url : urls) names.append(url.toLocalFile());
    benchmark::DoNotOptimize(names);
  }
  state.counters["files"] = kDroppedFiles;
}
BENCHMARK(BM_ReadDroppedNames)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints the usual table, then the drop's time against the baseline and the half second.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const double seconds = run.GetAdjustedRealTime() / 1e3;  // reported in ms
      if (name.starts_with("BM_DropOnStep6List")) drop_ = seconds;
      if (name.starts_with("BM_ReadDroppedNames")) baseline_ = seconds;
      if (name.starts_with("BM_DropFolderOnStep6List")) folderDrop_ = seconds;
      if (name.starts_with("BM_WalkFolderAlone")) walk_ = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    if (folderDrop_ > 0 && walk_ > 0) {
      std::printf("\n%d pages in one dropped folder: shown in %.3f s (target < %.1f s: %s); walking the folder alone %.4f s; ratio %.1f\n",
                  kFolderPages, folderDrop_, kFolderTargetSeconds, folderDrop_ < kFolderTargetSeconds ? "met" : "MISSED", walk_,
                  folderDrop_ / walk_);
    }
    if (drop_ <= 0 || baseline_ <= 0) return;
    std::printf("\n%d files: drop shown in %.3f s (target < %.1f s: %s); reading the names alone %.4f s; ratio %.1f\n",
                kDroppedFiles, drop_, kTargetSeconds, drop_ < kTargetSeconds ? "met" : "MISSED", baseline_,
                drop_ / baseline_);
  }

 private:
  double drop_ = 0;
  double baseline_ = 0;
  double folderDrop_ = 0;
  double walk_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
