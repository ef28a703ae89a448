// Merge throughput against a plain concatenation of the same pages, and the speed of a whole drop.
//
// merge_bench                        runs the benchmarks (Google Benchmark flags apply)
// merge_bench --generate-blog DIR N  writes a blog of N pages below DIR and DIR/paths.txt
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "file_io.h"
#include "settings.h"

namespace {

// The block size of both the merge's line reader and its output (their defaults).
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::size_t kPageCount = 5000;
constexpr std::size_t kPageSize = 20 * 1024;

std::string ToShiftJis(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  std::string out(utf8.size() * 2 + 16, '\0');
  const std::int32_t length =
      ucnv_fromAlgorithmic(converter, UCNV_UTF8, out.data(), static_cast<std::int32_t>(out.size()), utf8.data(),
                           static_cast<std::int32_t>(utf8.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status)) throw std::runtime_error("cannot encode the sample text");
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// One article page as the export template renders it: MT fields, then HTML with Japanese
// text, images from the root of the service, absolute links and emoji. Every third page has
// LF line ends, as some downloads do.
std::string ArticlePage(std::size_t number) {
  static const std::vector<std::string> paragraphs = {
      ToShiftJis("今日は近所の公園で桜が満開でした。写真をたくさん撮ったので、少しずつ載せていきますね。"),
      ToShiftJis("ソフトの表示が変わってしまい、設定を見直すのに一時間もかかりました。申し訳ないです。"),
      ToShiftJis("ファンブログの皆さん、いつもコメントありがとうございます！とても励みになっています。"),
      ToShiftJis("晩ご飯は肉じゃがと味噌汁、それから冷奴。シンプルだけど、これが一番落ち着くんです。"),
  };
  const std::string eol = number % 3 == 2 ? "\n" : "\r\n";
  std::string page;
  page.reserve(kPageSize + 1024);
  page += "AUTHOR: ponsuke" + eol + "TITLE: " + ToShiftJis("日記 その") + std::to_string(number) + eol;
  page += "DATE: 04/01/2012 12:00:00" + eol + "-----" + eol + "BODY:" + eol;
  for (std::size_t i = 0; page.size() < kPageSize; ++i) {
    page += "<p>" + paragraphs[(number + i) % paragraphs.size()] + "</p>" + eol;
    if (i % 3 == 0)
      page += "<div class=\"photo\"><img src=\"/fanblog/img/" + std::to_string(number) + "_" + std::to_string(i) +
              ".jpg\" alt=\"\" width=\"320\"></div>" + eol;
    if (i % 5 == 1) page += "<a href=\"https://fanblogs.jp/ponsuke/archive/" + std::to_string(i) + "/0\">" +
                            ToShiftJis("前の記事") + "</a><img src='/emoji/smile.gif'>" + eol;
  }
  page += "-----" + eol + "--------" + eol;
  return page;
}

// Writes DIR/archive/N/0 for N from 1 to count and DIR/paths.txt with their paths.
std::vector<std::string> GenerateBlog(const std::filesystem::path& dir, std::size_t count) {
  std::vector<std::string> paths;
  std::ofstream list(dir / "paths.txt", std::ios::binary);
  for (std::size_t n = 1; n <= count; ++n) {
    const std::filesystem::path folder = dir / "archive" / std::to_string(n);
    std::filesystem::create_directories(folder);
    const std::string page = ArticlePage(n);
    std::ofstream(folder / "0", std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
    paths.push_back((folder / "0").string());
    list << paths.back() << "\n";
  }
  if (!list) throw std::runtime_error("cannot write the blog");
  return paths;
}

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

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--generate-blog") {
    if (argc != 4) {
      std::cerr << "usage: merge_bench --generate-blog DIR PAGES\n";
      return 2;
    }
    std::filesystem::create_directories(argv[2]);
    GenerateBlog(argv[2], static_cast<std::size_t>(std::stoul(argv[3])));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
