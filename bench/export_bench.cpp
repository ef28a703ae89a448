// Export throughput on the merged file of the merge benchmark's 5,000-page blog against the tools that do the same
// job, run in the same iteration: FC2 against `iconv -f CP932 -t UTF-8` and ICU's chunked conversion, Shift_JIS
// against `cat > tmp && mv`; both again with the image addresses rewritten by a table of 5,000 entries, read
// afresh in each timed run as `export --image-map` reads it.
//
// export_bench                                    runs the benchmarks (Google Benchmark flags apply;
//                                                 HAKOBINGER_BENCH_PAGES sets the blog's size, as for the split;
//                                                 HAKOBINGER_BENCH_MB uses a generated merged file of that size;
//                                                 HAKOBINGER_BENCH_MERGED_FILE uses a given merged file instead)
// export_bench --write-merged-file PATH MEGABYTES writes such a merged file and exits
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_io.h"
#include "final_export.h"
#include "flat_image_names.h"
#include "image_export.h"
#include "merged_blog.h"
#include "settings.h"
#include "source_images.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 1 << 20;  // the baselines' read and conversion size

void AppendSjis(std::string& out, unsigned lead, unsigned trail) {
  out += static_cast<char>(lead);
  out += static_cast<char>(trail);
}

// MT entries as the merge writes them: code page 932, CR LF, absolute src= addresses,
// about half of the bytes ASCII markup and half Japanese text.
void WriteMergedFile(const fs::path& path, std::size_t bytes) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<unsigned> hiragana(0x9F, 0xF1);
  std::uniform_int_distribution<unsigned> kanjiLead(0x89, 0x97);
  std::uniform_int_distribution<unsigned> kanjiTrail(0x40, 0xFB);
  std::uniform_int_distribution<int> pick(0, 9);
  auto japanese = [&](std::string& out, int characters) {
    for (int i = 0; i < characters; ++i) {
      if (pick(random) < 6) {
        AppendSjis(out, 0x82, hiragana(random));
      } else {
        unsigned trail = kanjiTrail(random);
        if (trail == 0x7F) trail = 0x80;
        AppendSjis(out, kanjiLead(random), trail);
      }
    }
  };
  OutputFile file;
  if (!file.Open(path)) throw std::runtime_error("cannot create " + path.string());
  std::string entry;
  std::size_t written = 0;
  for (int number = 0; written < bytes; ++number) {
    entry.clear();
    entry += "TITLE: ";
    japanese(entry, 12);
    entry += "\r\nAUTHOR: hakobinger\r\nPRIMARY CATEGORY: ";
    japanese(entry, 3);
    entry += "\r\nDATE: 12/22/2026 05:30:00\r\nSTATUS: Publish\r\nALLOW COMMENTS: 1\r\nALLOW PINGS: 1\r\n"
             "CONVERT BREAKS: 0\r\n-----\r\nBODY:\r\n";
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
      entry += "<p style=\"margin: 0 0 1em 0;\">";
      japanese(entry, 40 + pick(random) * 4);
      entry += "<br /><a href=\"https://fanblogs.jp/hakobinger/archive/" + std::to_string(number) +
               "/0\"><img src=\"https://fanblogs.jp/hakobinger/file/image" + std::to_string(paragraph) +
               ".jpg\" alt=\"\" width=\"320\" height=\"240\" /></a></p>\r\n";
    }
    entry += "-----\r\nEXTENDED BODY:\r\n\r\n-----\r\nEXCERPT:\r\n \r\n-----\r\n--------\r\n";
    file.Write(entry);
    written += entry.size();
  }
  if (!file.Close()) throw std::runtime_error("cannot write " + path.string());
}

// The benchmark's working directory with the merged file, made on first use, removed at exit.
class BenchDirectory {
 public:
  static BenchDirectory& Get() {
    static BenchDirectory directory;
    return directory;
  }
  const fs::path& merged() const { return merged_; }
  std::size_t size() const { return size_; }

  ~BenchDirectory() {
    if (!owned_) return;  // the merged blog's, which removes itself
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }

 private:
  BenchDirectory() : previous_(fs::current_path()) {
    const char* given = std::getenv("HAKOBINGER_BENCH_MERGED_FILE");
    const char* megabytes = std::getenv("HAKOBINGER_BENCH_MB");
    if (!given && !megabytes) {
      path_ = MergedBlog::Get().dir();  // the export works in the current directory, which is the blog's
      owned_ = false;
    } else {
      std::string pattern = (fs::temp_directory_path() / "hakobinger-bench-XXXXXX").string();
      if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
      path_ = pattern;
      fs::current_path(path_);  // the export works in the current directory
    }
    merged_ = path_ / PathFromUtf8("パイルダーオン.txt");
    if (given) fs::copy_file(given, merged_);  // e.g. the merged file of a real merge
    else if (megabytes) WriteMergedFile(merged_, std::strtoull(megabytes, nullptr, 10) << 20);
    size_ = fs::file_size(merged_);
  }

  fs::path previous_;
  fs::path path_;
  fs::path merged_;
  std::size_t size_ = 0;
  bool owned_ = true;
};

// Baseline: ICU converting the same bytes in 1 MB chunks, file to file, with no line handling.
void IcuChunkedConversion(const fs::path& from, const fs::path& to) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* source = ucnv_open("windows-31j", &status);
  UConverter* target = ucnv_open("UTF-8", &status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  InputFile in;
  OutputFile out;
  if (!in.Open(from) || !out.Open(to)) throw std::runtime_error("baseline cannot open its files");
  std::vector<char> input(kChunk);
  std::vector<char> output(kChunk * 3 / 2 + 16);
  std::vector<UChar> pivot(64 * 1024);
  UChar* pivotSource = pivot.data();
  UChar* pivotTarget = pivot.data();
  for (bool first = true;;) {
    const std::ptrdiff_t got = in.Read(input.data(), input.size());
    if (got < 0) throw std::runtime_error("baseline read failed");
    const bool last = got == 0;
    const char* sourceBegin = input.data();
    const char* sourceEnd = input.data() + got;
    do {
      char* targetBegin = output.data();
      status = U_ZERO_ERROR;
      ucnv_convertEx(target, source, &targetBegin, output.data() + output.size(), &sourceBegin, sourceEnd,
                     pivot.data(), &pivotSource, &pivotTarget, pivot.data() + pivot.size(), first, last, &status);
      first = false;
      out.Write(std::string_view(output.data(), static_cast<std::size_t>(targetBegin - output.data())));
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    if (last) break;
  }
  if (!in.Close() || !out.Close()) throw std::runtime_error("baseline close failed");
  ucnv_close(source);
  ucnv_close(target);
}

// Baseline: the same bytes copied file to file in 1 MB blocks.
void PlainCopy(const fs::path& from, const fs::path& to) {
  InputFile in;
  OutputFile out(kChunk);
  if (!in.Open(from) || !out.Open(to)) throw std::runtime_error("copy cannot open its files");
  std::vector<char> block(kChunk);
  for (;;) {
    const std::ptrdiff_t got = in.Read(block.data(), block.size());
    if (got <= 0) break;
    out.Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
  }
  if (!in.Close() || !out.Close()) throw std::runtime_error("copy failed");
}

// Runs a shell command line with the paths as its positional parameters ($1, $2, ...), so that
// no path is ever parsed as shell text: the peers timed as a user runs them, from a shell.
void RunShell(const char* script, std::vector<std::string> paths) {
  std::vector<std::string> words = {"sh", "-c", script, "sh"};
  for (std::string& path : paths) words.push_back(std::move(path));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error(std::string("cannot start ") + script);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(std::string("failed: ") + script);
}

// `cat merged > tmp && mv tmp out`: the kernel's own file copy (one copy_file_range), saved as
// the export saves, through a new file and one rename over the earlier copy.
void CatThroughRename(const fs::path& from, const fs::path& to) {
  fs::path temporary = to;
  temporary += ".tmp";
  RunShell("cat \"$1\" > \"$2\" && mv \"$2\" \"$3\"", {from.string(), temporary.string(), to.string()});
}

// `iconv -f CP932 -t UTF-8 merged > out`: glibc's converter, with no line handling.
void Iconv(const fs::path& from, const fs::path& to) {
  RunShell("iconv -f CP932 -t UTF-8 \"$1\" > \"$2\"", {from.string(), to.string()});
}

double Seconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using Baseline = void (*)(const fs::path&, const fs::path&);

struct Peer {
  const char* name;  // the counters' names: NAME_MBps and vs_NAME, the export's throughput over the peer's
  Baseline run;
};

// What the summary after the run compares with its goal: the export against its main peer.
struct Goal {
  const char* what;
  const char* peer;
  double atLeast;
  double ratio = 0;
};
Goal goals[] = {
    {"FC2 export (UTF-8, LF)", "iconv", 2.0},
    {"Shift_JIS export (CR LF)", "cat_mv", 0.85},
    {"FC2 export with a 5,000-entry image map", "iconv", 2.0},
    {"Shift_JIS export with a 5,000-entry image map", "cat_mv", 0.85},
};

// A user's table for a destination that renamed every upload: the merged file's first 5,000 image
// addresses, every other one by its file name, each to a hashed name. Written once, beside the merged file.
const fs::path& ImageMapFile() {
  static const fs::path path = [] {
    const fs::path file = fs::current_path() / "image-map.tsv";
    const SourceImagesResult images = ListSourceImages(BenchDirectory::Get().merged(), SourceBaseUrl);
    std::string text = "# old\tnew\n";
    std::size_t entries = 0;
    for (const std::string& address : images.addresses) {
      if (entries == 5000) break;
      const std::string old = entries % 2 ? FlatNameOf(address).value_or(address) : address;
      char hashed[32];
      std::snprintf(hashed, sizeof hashed, "%016zx", entries * 2654435761u);
      text += old + "\thttps://blog-imgs-61.fc2.com/m/y/b/myblog/" + hashed + ".jpg\n";
      ++entries;
    }
    if (entries < 5000) throw std::runtime_error("the merged file has fewer than 5,000 images");
    OutputFile out;
    if (!out.Open(file) || !out.Write(text) || !out.Close()) throw std::runtime_error("cannot write " + file.string());
    return file;
  }();
  return path;
}

// One export as `export TARGET --image-map FILE` runs it: the table read, then the export through its rewrite.
ExportResult ExportWithImageMap(TargetBlog target) {
  ImageRewriteSetup setup =
      PrepareImageRewrite({*ParseServiceAddress(SourceBaseUrl), std::nullopt, std::nullopt, ImageMapFile()});
  if (!setup.ready) throw std::runtime_error("the image map does not read: " + setup.english);
  ImageBaseRewrite& rewrite = *setup.rewrite;
  ExportResult result = ExportForTarget(target, rewrite.Lanes());
  if (rewrite.replaced() < 5000) throw std::runtime_error("the image map replaced too few addresses");
  return result;
}

// Each iteration runs the peers and the export back to back, so all see the same machine state,
// first the peers, in the next iteration first the export; the iteration's time is the export's.
// The machine is shared, so the ratios compare the best of the iterations.
void RunAgainst(benchmark::State& state, TargetBlog target, std::vector<Peer> peers, Goal& goal, bool imageMap = false) {
  const auto exportOnce = [target, imageMap] { return imageMap ? ExportWithImageMap(target) : ExportForTarget(target); };
  BenchDirectory& dir = BenchDirectory::Get();
  std::vector<double> peerBest(peers.size(), 1e300);
  double exportBest = 1e300;
  auto outputOf = [](const Peer& peer) { return fs::current_path() / (std::string(peer.name) + ".out"); };
  // One untimed round first, so that every timed run replaces a full-size earlier output, as a
  // repeated export does.
  for (const Peer& peer : peers) peer.run(dir.merged(), outputOf(peer));
  exportOnce();
  // What the benchmark before wrote is on the disk before this one is timed, so that its
  // writeback does not slow this one down.
  sync();
  bool peersFirst = true;
  for (auto _ : state) {
    auto runPeers = [&] {
      for (std::size_t i = 0; i < peers.size(); ++i)
        peerBest[i] = std::min(peerBest[i], Seconds([&] { peers[i].run(dir.merged(), outputOf(peers[i])); }));
    };
    if (peersFirst) runPeers();
    const double seconds = Seconds([&] {
      const ExportResult result = exportOnce();
      if (result.outcome != ExportOutcome::Exported) state.SkipWithError(result.reason.c_str());
    });
    if (!peersFirst) runPeers();
    peersFirst = !peersFirst;
    exportBest = std::min(exportBest, seconds);
    state.SetIterationTime(seconds);
  }
  const double megabytes = static_cast<double>(dir.size()) / (1 << 20);
  state.SetBytesProcessed(static_cast<std::int64_t>(dir.size()) * state.iterations());
  state.counters["merged_MB"] = megabytes;
  state.counters["export_MBps"] = megabytes / exportBest;
  for (std::size_t i = 0; i < peers.size(); ++i) {
    state.counters[std::string(peers[i].name) + "_MBps"] = megabytes / peerBest[i];
    state.counters[std::string("vs_") + peers[i].name] = peerBest[i] / exportBest;
    if (goal.peer == std::string_view(peers[i].name)) goal.ratio = peerBest[i] / exportBest;
  }
}

void BM_Fc2Export(benchmark::State& state) {
  RunAgainst(state, 1, {{"iconv", Iconv}, {"icu_chunked", IcuChunkedConversion}}, goals[0]);
}
void BM_ShiftJisExport(benchmark::State& state) {
  RunAgainst(state, 2, {{"cat_mv", CatThroughRename}, {"copy_1MB", PlainCopy}}, goals[1]);
}

void BM_Fc2ExportWithImageMap(benchmark::State& state) {
  RunAgainst(state, 1, {{"iconv", Iconv}, {"icu_chunked", IcuChunkedConversion}}, goals[2], true);
}
void BM_ShiftJisExportWithImageMap(benchmark::State& state) {
  RunAgainst(state, 2, {{"cat_mv", CatThroughRename}, {"copy_1MB", PlainCopy}}, goals[3], true);
}

BENCHMARK(BM_Fc2Export)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_ShiftJisExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_Fc2ExportWithImageMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_ShiftJisExportWithImageMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-merged-file") == 0) {
    WriteMergedFile(PathFromUtf8(argv[2]), std::strtoull(argv[3], nullptr, 10) << 20);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Goal& goal : goals) {
    if (goal.ratio == 0) continue;  // filtered out
    std::printf("%s: %.2f of %s (goal >= %.2f: %s)\n", goal.what, goal.ratio, goal.peer, goal.atLeast,
                goal.ratio >= goal.atLeast ? "met" : "MISSED");
  }
  return 0;
}
