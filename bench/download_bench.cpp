// The blog download against wget's recursive download of the same local blog, in the same run:
// time, requests, and the downloader's peak memory at two blog sizes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fault_server.h"
#include "scratch_directory.h"
#include "served_blog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
  bool ok = false;
  double seconds = 0;
  long maxRssKb = 0;
};

// Runs a program with its output thrown away; its time and peak memory.
ChildRun Run(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    // wget ends with 8 when some request got an error answer (the blog's image links here).
    run.ok = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || (words[0] == "wget" && WEXITSTATUS(status) == 8));
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

struct ServedBlog {
  FaultServer server;
  served::Blog blog;
  explicit ServedBlog(int articles) : blog(served::MakeBlog(server.base(), articles)) { served::Serve(server, blog); }
};

// Each iteration runs wget and ours back to back from empty folders, so both see the same machine;
// the ratio compares the best of each (goal: ours at least 1.0 of wget's speed).
void BM_DownloadAgainstWget(benchmark::State& state) {
  const int articles = static_cast<int>(state.range(0));
  ServedBlog site(articles);
  ScratchDirectory scratch;
  double oursBest = 1e300, wgetBest = 1e300;
  std::size_t oursRequests = 0, wgetRequests = 0;
  long oursRss = 0;
  int round = 0;
  for (auto _ : state) {
    const std::string wgetDir = (scratch.path() / ("wget" + std::to_string(round))).string();
    const std::string oursDir = (scratch.path() / ("ours" + std::to_string(round++))).string();
    std::size_t before = site.server.requests().size();
    const ChildRun wget = Run({"wget", "-q", "-r", "-np", "-l", "inf", "-P", wgetDir, site.blog.Url()});
    wgetRequests = site.server.requests().size() - before;
    before = site.server.requests().size();
    const ChildRun ours = Run({HAKOBINGER_CLI, "download", "--wait", "0", site.blog.Url(), oursDir});
    oursRequests = site.server.requests().size() - before;
    if (!wget.ok || !ours.ok) state.SkipWithError("a download failed");
    wgetBest = std::min(wgetBest, wget.seconds);
    oursBest = std::min(oursBest, ours.seconds);
    oursRss = std::max(oursRss, ours.maxRssKb);
    state.SetIterationTime(ours.seconds);
  }
  state.counters["articles"] = articles;
  state.counters["ours_requests"] = static_cast<double>(oursRequests);
  state.counters["wget_requests"] = static_cast<double>(wgetRequests);
  state.counters["ours_pages_per_s"] = static_cast<double>(oursRequests) / oursBest;
  state.counters["ours_to_wget_speed"] = wgetBest / oursBest;
  state.counters["ours_peak_RSS_MB"] = static_cast<double>(oursRss) / 1024.0;
}
BENCHMARK(BM_DownloadAgainstWget)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory of our download at 500 and at 2,000 articles: flat means a ratio near 1.
void BM_DownloadMemory(benchmark::State& state) {
  ScratchDirectory scratch;
  long small = 0, large = 0;
  int round = 0;
  for (auto _ : state) {
    for (const int articles : {500, 2000}) {
      ServedBlog site(articles);
      const ChildRun run =
          Run({HAKOBINGER_CLI, "download", "--wait", "0", site.blog.Url(), (scratch.path() / std::to_string(round++)).string()});
      if (!run.ok) state.SkipWithError("the download failed");
      (articles == 500 ? small : large) = run.maxRssKb;
    }
  }
  state.counters["peak_RSS_MB_500"] = static_cast<double>(small) / 1024.0;
  state.counters["peak_RSS_MB_2000"] = static_cast<double>(large) / 1024.0;
  state.counters["RSS_2000_over_500"] = static_cast<double>(large) / static_cast<double>(std::max(small, 1L));
}
BENCHMARK(BM_DownloadMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
