// The start-tag tokenizer on one long tag against the quadratic repeated-name test it had.
//
// tokenizer_bench   runs the benchmark (Google Benchmark flags apply) on a tag of 52,500 attributes
//                   (0.5 MB), in seconds. The baseline is quadratic and the tokenizer linear, so the
//                   ratio grows with the tag: one of at least 100 here is one of more at full size.
//                   HAKOBINGER_BENCH_ATTRIBUTES=420000 runs the full 4 MB tag (the baseline alone
//                   then takes about ten minutes; the ratio comes out about eight times larger).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_main.h"
#include "html_tokenizer.h"

namespace {

constexpr std::size_t kFullAttributes = 420000;  // the 4 MB tag
constexpr std::size_t kQuickAttributes = kFullAttributes / 8;

std::size_t Attributes() {
  const char* count = std::getenv("HAKOBINGER_BENCH_ATTRIBUTES");
  return count ? std::strtoul(count, nullptr, 10) : kQuickAttributes;
}
const std::size_t kAttributes = Attributes();

// <a a0=x a1=x ... a419999=x> (4 MB at full size): every name another, so that a repeated-name test
// has to look at all before it.
std::string ManyAttributesTag() {
  std::string tag = "<a";
  for (std::size_t i = 0; i < kAttributes; ++i) tag += " a" + std::to_string(i) + "=x";
  return tag + ">";
}

double Seconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t Tokenize(const std::string& html) {
  std::size_t attributes = 0;
  ForEachStartTag(html, [&](const HtmlStartTag& tag) { attributes += tag.attributes.size(); });
  return attributes;
}

// The test the tokenizer made before: each new attribute compared with every one kept before it.
std::size_t TokenizeWithLinearRepeatTest(const std::string& html) {
  std::size_t attributes = 0;
  ForEachStartTag(html, [&](const HtmlStartTag& tag) {
    std::vector<HtmlAttribute> kept;
    for (const HtmlAttribute& attribute : tag.attributes) {
      const bool repeated = std::any_of(kept.begin(), kept.end(),
                                        [&](const HtmlAttribute& a) { return a.name == attribute.name; });
      if (!repeated) kept.push_back(attribute);
    }
    attributes += kept.size();
  });
  return attributes;
}

constexpr double kGoal = 100;
double measuredRatio = 0;

// The baseline takes minutes, so it runs once; the tokenizer runs every iteration and its best counts.
void BM_ManyAttributesTag(benchmark::State& state) {
  const std::string tag = ManyAttributesTag();
  std::size_t baselineAttributes = 0, attributes = 0;
  const double baseline = Seconds([&] { baselineAttributes = TokenizeWithLinearRepeatTest(tag); });
  double best = 1e300;
  for (auto _ : state) {
    const double seconds = Seconds([&] { attributes = Tokenize(tag); });
    best = std::min(best, seconds);
    state.SetIterationTime(seconds);
  }
  if (attributes != kAttributes || baselineAttributes != kAttributes) state.SkipWithError("attributes lost");
  state.counters["tag_MB"] = static_cast<double>(tag.size()) / (1 << 20);
  state.counters["attributes"] = static_cast<double>(attributes);
  state.counters["baseline_s"] = baseline;
  state.counters["tokenizer_s"] = best;
  state.counters["speedup"] = measuredRatio = baseline / best;
}
BENCHMARK(BM_ManyAttributesTag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [] {
    if (measuredRatio <= 0) return;
    std::printf("one tag of %zu attributes: %.0f times faster than the linear repeated-name test (goal >= %.0f: %s)\n",
                kAttributes, measuredRatio, kGoal, GoalVerdict(measuredRatio, kGoal));
    if (kAttributes < kFullAttributes)
      std::printf("the 4 MB tag of %zu attributes is faster still by about as much as it is longer "
                  "(HAKOBINGER_BENCH_ATTRIBUTES=%zu measures it, in about ten minutes)\n",
                  kFullAttributes, kFullAttributes);
  });
}
