// The check of the merge benchmark's exports against iconv reading the same file in the same run.
//
// check_bench   runs the benchmarks (Google Benchmark flags apply; HAKOBINGER_BENCH_PAGES sets the
//               blog's size, default 5000 pages of about 20 KB, as the merge benchmark's)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "file_io.h"
#include "final_export.h"
#include "import_check.h"
#include "merged_blog.h"
#include "settings.h"

namespace fs = std::filesystem;

namespace {

// The merge benchmark's blog exported for FC2ブログ (UTF-8) and for the others (Shift_JIS).
struct Exports {
  fs::path utf8, shiftJis;

  static Exports& Get() {
    static Exports exports;
    return exports;
  }

 private:
  Exports() {
    const fs::path& dir = MergedBlog::Get().dir();
    for (const TargetBlog target : {TargetBlog{1}, TargetBlog{4}}) {
      if (ExportForTarget(target).outcome != ExportOutcome::Exported) throw std::runtime_error("export failed");
      fs::path& kept = target == 1 ? utf8 : shiftJis;
      kept = dir / (target == 1 ? "export-utf8.txt" : "export-sjis.txt");
      fs::rename(dir / PathFromUtf8(ExportFileName), kept);
    }
  }
};

double Seconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs iconv and the check back to back; the ratio compares the best of each,
// since the machine is shared: the check's throughput over iconv's (goal: at least 1).
void CheckAgainstIconv(benchmark::State& state, bool utf8) {
  Exports& exports = Exports::Get();
  const fs::path& file = utf8 ? exports.utf8 : exports.shiftJis;
  const std::string iconv = std::string("iconv -f ") + (utf8 ? "UTF-8" : "CP932") + " -t UTF-8 '" + file.string() +
                            "' > /dev/null";
  CheckOptions options;
  options.targets = DestinationsWithLimits();
  options.sourceBaseUrl = SourceBaseUrl;
  double checkBest = 1e300, iconvBest = 1e300;
  std::uint64_t entries = 0;
  for (auto _ : state) {
    const double iconvSeconds = Seconds([&] {
      if (std::system(iconv.c_str()) != 0) state.SkipWithError("iconv failed");
    });
    const double checkSeconds = Seconds([&] { entries = CheckImportFile(file, options).summary.entries; });
    iconvBest = std::min(iconvBest, iconvSeconds);
    checkBest = std::min(checkBest, checkSeconds);
    state.SetIterationTime(checkSeconds);
  }
  const double megabytes = static_cast<double>(fs::file_size(file)) / 1e6;
  state.counters["file_MB"] = megabytes;
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["check_MB_per_s"] = megabytes / checkBest;
  state.counters["iconv_MB_per_s"] = megabytes / iconvBest;
  state.counters["check_to_iconv_ratio"] = iconvBest / checkBest;
}

void BM_CheckShiftJisExportAgainstIconv(benchmark::State& state) { CheckAgainstIconv(state, false); }
void BM_CheckUtf8ExportAgainstIconv(benchmark::State& state) { CheckAgainstIconv(state, true); }
BENCHMARK(BM_CheckShiftJisExportAgainstIconv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CheckUtf8ExportAgainstIconv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
