// The split export against the single export of the same merged file, in the same run.
//
// split_export_bench   runs the benchmarks (Google Benchmark flags apply; HAKOBINGER_BENCH_PAGES
//                      sets the blog's size, default 5000 pages of about 20 KB, as the merge benchmark's)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "final_export.h"
#include "merged_blog.h"
#include "split_export.h"

namespace {

double Seconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The split's throughput over the single export's, for the summary after the run.
constexpr double kGoal = 0.95;
std::vector<std::pair<std::string, double>> ratios;

// Each iteration runs the single export and the split one back to back, so both see the same
// machine state; the ratio compares the best of each, since the machine is shared.
void SplitAgainstSingle(benchmark::State& state, const char* what, TargetBlog target, SplitLimits limits) {
  MergedBlog::Get();
  double singleBest = 1e300, splitBest = 1e300;
  std::size_t parts = 0;
  ExportForTarget(target);  // so that every timed export replaces a full-size earlier one
  ExportForTargetInParts(target, limits);
  bool singleFirst = true;  // the order turns each iteration, so that neither always runs on the other's writeback
  for (auto _ : state) {
    const auto single = [&] {
      return Seconds([&] {
        if (ExportForTarget(target).outcome != ExportOutcome::Exported) state.SkipWithError("export failed");
      });
    };
    const auto split = [&] {
      return Seconds([&] {
        const SplitExportResult result = ExportForTargetInParts(target, limits);
        if (result.outcome != ExportOutcome::Exported) state.SkipWithError("split export failed");
        parts = result.parts.size();
      });
    };
    double splitSeconds = 0;
    if (singleFirst) {
      singleBest = std::min(singleBest, single());
      splitBest = std::min(splitBest, splitSeconds = split());
    } else {
      splitBest = std::min(splitBest, splitSeconds = split());
      singleBest = std::min(singleBest, single());
    }
    singleFirst = !singleFirst;
    state.SetIterationTime(splitSeconds);
  }
  const double megabytes = static_cast<double>(std::filesystem::file_size(ExportFileName)) / 1e6;
  state.counters["export_MB"] = megabytes;
  state.counters["parts"] = static_cast<double>(parts);
  state.counters["split_MB_per_s"] = megabytes / splitBest;
  state.counters["single_MB_per_s"] = megabytes / singleBest;
  state.counters["split_to_single_ratio"] = singleBest / splitBest;
  ratios.emplace_back(what, singleBest / splitBest);
}

void BM_SplitFc2In10MegabyteParts(benchmark::State& state) {
  SplitAgainstSingle(state, "FC2 in 10 MB parts", 1, {0, 10 << 20});
}
void BM_SplitFc2In500EntryParts(benchmark::State& state) { SplitAgainstSingle(state, "FC2 in 500-entry parts", 1, {500, 0}); }
void BM_SplitShiftJisIn10MegabyteParts(benchmark::State& state) {
  SplitAgainstSingle(state, "Shift_JIS in 10 MB parts", 4, {0, 10 << 20});
}
void BM_SplitShiftJisIn500EntryParts(benchmark::State& state) {
  SplitAgainstSingle(state, "Shift_JIS in 500-entry parts", 4, {500, 0});
}
void BM_SplitShiftJisInOnePart(benchmark::State& state) { SplitAgainstSingle(state, "Shift_JIS in one part", 4, {0, 1 << 30}); }
BENCHMARK(BM_SplitShiftJisInOnePart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SplitFc2In10MegabyteParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SplitFc2In500EntryParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SplitShiftJisIn10MegabyteParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SplitShiftJisIn500EntryParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [] {
    for (const auto& [name, ratio] : ratios)
      std::printf("%s: split %.2f of the single export (goal >= %.2f: %s)\n", name.c_str(), ratio, kGoal,
                  GoalVerdict(ratio, kGoal));
  });
}
