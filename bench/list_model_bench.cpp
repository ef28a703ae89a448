// A drop of a large blog's 32,767 page files onto the step 6 list, against reading the drop's names alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qt_page.h"

using namespace Qt::StringLiterals;

namespace {

// The most names the list holds: the whole of a large blog in one drop.
constexpr int kDroppedFiles = 32767;
constexpr double kTargetSeconds = 0.5;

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
// until the view has laid out and painted the names.
void BM_DropOnStep6List(benchmark::State& state) {
  for (auto _ : state) {
    auto* page = new QtPage(PageId::Form7);
    auto* list = page->findChild<QListView*>(u"List1"_s);
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);
    page->show();
    // The empty list's first paint is over before the clock starts.
    while (counter.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
    counter.paints = 0;
    QMimeData mime;
    mime.setUrls(Urls());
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

    if (list->model()->rowCount() != kDroppedFiles || counter.paints == 0) {
      state.SkipWithError("the drop did not reach the list, or the list was not painted");
      delete page;
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    list->viewport()->removeEventFilter(&counter);
    delete page;
  }
  state.counters["files"] = kDroppedFiles;
}
BENCHMARK(BM_DropOnStep6List)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    if (drop_ <= 0 || baseline_ <= 0) return;
    std::printf("\n%d files: drop shown in %.3f s (target < %.1f s: %s); reading the names alone %.4f s; ratio %.1f\n",
                kDroppedFiles, drop_, kTargetSeconds, drop_ < kTargetSeconds ? "met" : "MISSED", baseline_,
                drop_ / baseline_);
  }

 private:
  double drop_ = 0;
  double baseline_ = 0;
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
