// robots.txt of 20 long wildcard rules against a long path: the matcher against the back-tracking one it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench_main.h"
#include "robots_txt.h"

namespace {

constexpr int kRules = 20;
constexpr std::size_t kPieceLength = 25000;  // 20 rules of 25 KB: the file just under robots.txt's read limit
constexpr std::size_t kPathLength = 100000;  // a link of 100 KB on a page

// "Disallow: /*aaa…ab": the piece after the star almost matches everywhere in a path of "a"s.
std::string LongWildcardRules() {
  std::string text = "User-agent: *\n";
  for (int i = 0; i < kRules; ++i) text += "Disallow: /*" + std::string(kPieceLength - i, 'a') + "b\n";
  return text;
}

std::vector<std::string> PatternsOf(const std::string& text) {
  std::vector<std::string> patterns;
  for (std::size_t at = 0; (at = text.find("Disallow: ", at)) != std::string::npos;) {
    at += 10;
    patterns.push_back(text.substr(at, text.find('\n', at) - at));
  }
  return patterns;
}

// The matcher before: the two-pointer match that goes back to the last "*" at every mismatch.
bool BackTrackingMatches(std::string_view pattern, std::string_view path) {
  std::size_t p = 0, s = 0, star = std::string_view::npos, starAt = 0;
  for (;;) {
    if (p < pattern.size() && pattern[p] == '$' && p + 1 == pattern.size()) {
      if (s == path.size()) return true;
    } else if (p == pattern.size()) {
      return true;
    } else if (pattern[p] == '*') {
      star = p++;
      starAt = s;
      continue;
    } else if (s < path.size() && pattern[p] == path[s]) {
      ++p;
      ++s;
      continue;
    }
    if (star == std::string_view::npos || starAt >= path.size()) return false;
    p = star + 1;
    s = ++starAt;
  }
}

double Seconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr double kGoal = 100;
double measuredRatio = 0;

// The baseline takes many seconds, so it runs once (over the patterns as written, which these need
// no normalising of); the whole Allows runs every iteration and its best counts.
void BM_LongWildcardRules(benchmark::State& state) {
  const std::string text = LongWildcardRules();
  const std::vector<std::string> patterns = PatternsOf(text);
  const RobotsRules rules = RobotsRules::Parse(text, "hakobinger-cli");
  const std::string path = "/" + std::string(kPathLength, 'a');
  bool baselineAllows = true, allows = false;
  const double baseline = Seconds([&] {
    for (const std::string& pattern : patterns) baselineAllows &= !BackTrackingMatches(pattern, path);
  });
  double best = 1e300;
  for (auto _ : state) {
    const double seconds = Seconds([&] { allows = rules.Allows(path); });
    best = std::min(best, seconds);
    state.SetIterationTime(seconds);
  }
  if (!allows || !baselineAllows || patterns.size() != kRules) state.SkipWithError("the matchers disagree");
  state.counters["robots_KB"] = static_cast<double>(text.size()) / 1024;
  state.counters["baseline_s"] = baseline;
  state.counters["matcher_s"] = best;
  state.counters["speedup"] = measuredRatio = baseline / best;
}
BENCHMARK(BM_LongWildcardRules)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [] {
    if (measuredRatio > 0)
      std::printf("%d long wildcard rules: %.0f times faster than the back-tracking matcher (goal >= %.0f: %s)\n",
                  kRules, measuredRatio, kGoal, GoalVerdict(measuredRatio, kGoal));
  });
}
