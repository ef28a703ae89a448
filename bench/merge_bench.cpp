// Merge throughput against a plain concatenation of the same pages, and the speed of a whole drop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "bench_main.h"
#include "file_io.h"
#include "generated_blog.h"
#include "settings.h"

namespace {

// The block size of both the merge's line reader and its output (their defaults).
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::size_t kPageCount = 5000;

// The blog of the merge benchmarks, generated once per run in a temporary directory that is
// also the current directory, where the merged file goes.
struct Blog {
  std::filesystem::path dir;
  std::vector<std::string> paths;
  std::uint64_t bytes = 0;

  Blog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hakobinger-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    paths = GenerateBlog(dir, kPageCount);
    for (const std::string& path : paths) bytes += std::filesystem::file_size(path);
    std::filesystem::current_path(dir);
  }
  ~Blog() {
    std::error_code ignored;
    std::filesystem::current_path(dir.parent_path(), ignored);
    std::filesystem::remove_all(dir, ignored);
  }
};

Blog& TheBlog() {
  static Blog blog;
  return blog;
}

// The baseline: the same files copied as they are, block by block, through the same buffers.
void Concatenate(const std::vector<std::string>& paths, const char* to = "concatenated.txt") {
  OutputFile out(kBufferSize);
  if (!out.Open(to)) throw std::runtime_error("cannot open the concatenation");
  std::vector<char> block(kBufferSize);
  for (const std::string& path : paths) {
    InputFile in;
    if (!in.Open(PathFromUtf8(path))) throw std::runtime_error("cannot open " + path);
    for (std::ptrdiff_t got; (got = in.Read(block.data(), block.size())) > 0;)
      out.Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
    in.Close();
  }
  if (!out.Close()) throw std::runtime_error("cannot write the concatenation");
}

// The same concatenation saved as the merge saves: into a new file beside the target, then one
// rename over the earlier one. On ext4 that rename starts the write-back of the new file, which
// costs more than truncating a file in place does; this baseline shows how much of the gap to
// the plain concatenation is that save rather than the merge's own work.
void ConcatenateThroughRename(const std::vector<std::string>& paths) {
  Concatenate(paths, "same-save.txt.tmp");
  std::filesystem::rename("same-save.txt.tmp", "same-save.txt");
}

double SecondsOf(auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both in every iteration, in turns, so that the page cache and the disk treat them alike.
void MergeAgainst(benchmark::State& state, void (*baseline)(const std::vector<std::string>&), const char* ratioName) {
  Blog& blog = TheBlog();
  ArchivePageList list;
  list.AddDroppedPaths(blog.paths);
  baseline(blog.paths);  // warms the page cache for both
  double mergeSeconds = 0;
  double concatSeconds = 0;
  bool mergeFirst = true;
  for (auto _ : state) {
    const auto merge = [&] {
      if (MergeArchivePages(list, SourceBaseUrl).outcome != MergeOutcome::Merged) state.SkipWithError("merge failed");
    };
    const auto concat = [&] { baseline(blog.paths); };
    if (mergeFirst) {
      mergeSeconds += SecondsOf(merge);
      concatSeconds += SecondsOf(concat);
    } else {
      concatSeconds += SecondsOf(concat);
      mergeSeconds += SecondsOf(merge);
    }
    mergeFirst = !mergeFirst;
  }
  const double iterations = static_cast<double>(state.iterations());
  const double megabytes = static_cast<double>(blog.bytes) / 1e6;
  state.counters["pages"] = static_cast<double>(blog.paths.size());
  state.counters["blog_MB"] = megabytes;
  state.counters["merge_MB_per_s"] = megabytes * iterations / mergeSeconds;
  state.counters["concat_MB_per_s"] = megabytes * iterations / concatSeconds;
  state.counters[ratioName] = concatSeconds / mergeSeconds;
}

// Throughput of the merge as a share of the plain concatenation's; the target is at least 0.7.
void BM_MergeAgainstConcatenation(benchmark::State& state) {
  MergeAgainst(state, [](const std::vector<std::string>& paths) { Concatenate(paths); }, "merge_to_concat_ratio");
}
BENCHMARK(BM_MergeAgainstConcatenation)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same against a concatenation that saves as the merge does: the merge's own work alone.
void BM_MergeAgainstSameSaveConcatenation(benchmark::State& state) {
  MergeAgainst(state, ConcatenateThroughRename, "merge_to_same_save_ratio");
}
BENCHMARK(BM_MergeAgainstSameSaveConcatenation)->Unit(benchmark::kMillisecond)->Iterations(10);

std::vector<std::string> DropOf(std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i)
    paths.push_back("/home/u/dl/fanblogs.jp/ponsuke/archive/" + std::to_string((i * 7919) % count + 1) + "/0");
  return paths;
}

// One drop of 32,767 files on the step 6 page (target: under 50 ms), against a sort of the
// same paths by their bytes, with no collation, timed in the same iterations.
void BM_AddDroppedPaths32767(benchmark::State& state) {
  const std::vector<std::string> paths = DropOf(32767);
  double dropSeconds = 0;
  double sortSeconds = 0;
  for (auto _ : state) {
    auto list = std::make_unique<ArchivePageList>();
    dropSeconds += SecondsOf([&] { list->AddDroppedPaths(paths); });
    benchmark::DoNotOptimize(list->Count());
    std::vector<std::string> copy = paths;
    sortSeconds += SecondsOf([&] { std::sort(copy.begin(), copy.end()); });
    benchmark::DoNotOptimize(copy.data());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["drop_ms"] = dropSeconds * 1000 / iterations;
  state.counters["bytewise_sort_ms"] = sortSeconds * 1000 / iterations;
  state.counters["drop_to_sort_ratio"] = dropSeconds / sortSeconds;
}
BENCHMARK(BM_AddDroppedPaths32767)->Unit(benchmark::kMillisecond);

// The same drop added path by path, as a caller without the whole drop at hand would.
void BM_AddDroppedPathOneByOne32767(benchmark::State& state) {
  const std::vector<std::string> paths = DropOf(32767);
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<ArchivePageList>();
    state.ResumeTiming();
    for (const std::string& path : paths) list->AddDroppedPath(path);
    benchmark::DoNotOptimize(list->Count());
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddDroppedPathOneByOne32767)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
