// The benchmarks' shared main: run what the command line names, then print the run's goal lines.
#pragma once

#include <benchmark/benchmark.h>

// The word a goal line ends with: whether the measured ratio reached the goal.
inline const char* GoalVerdict(double ratio, double goal) { return ratio >= goal ? "met" : "MISSED"; }

// printGoals runs after every benchmark has ended, so it sees the ratios they measured.
template <typename PrintGoals>
int RunBenchmarks(int argc, char** argv, PrintGoals printGoals) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printGoals();
  return 0;
}

inline int RunBenchmarks(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [] {});
}
