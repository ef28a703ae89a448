// images --download against wget: 2,000 images of 20 KB from a local server, one connection each, no wait; and its memory at 500 and 2,000 images.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fault_table.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kImageBytes = 20 * 1024;

struct Timed {
  double seconds = 0;
  int status = -1;
};

// Runs the words in folder, its output thrown away; the time.
Timed Run(std::vector<std::string> words, const fs::path& folder) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  Timed timed;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    timed.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return timed;
}

// A server with count images, the import file that holds them and wget's list of the same addresses.
struct Blog {
  FaultServer server;
  fs::path folder;
  explicit Blog(int count) : folder(fs::temp_directory_path() / ("hakobinger-images-bench-" + std::to_string(getpid()) + "-" +
                                                                std::to_string(count))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream page(folder / "divorez_uvodez.txt", std::ios::binary);
    std::ofstream list(folder / "list.txt", std::ios::binary);
    page << "TITLE: bench\nDATE: 04/01/2012 12:00:00\n-----\nBODY:\n";
    for (const std::string& path : ServeGeneratedImages(server, count, kImageBytes)) {
      page << "<img src=\"" << server.base() << path << "\">\n";
      list << server.base() << path << "\n";
    }
    page << "-----\n--------\n";
  }
  ~Blog() { fs::remove_all(folder); }
  // A fresh, empty folder for one run.
  fs::path Fresh(const std::string& name) {
    const fs::path run = folder / name;
    fs::remove_all(run);
    fs::create_directories(run);
    return run;
  }
  std::vector<std::string> OurWords() {
    return {HAKOBINGER_CLI, "images", "--download", Fresh("ours").string(), "--base", server.base(), "--wait", "0",
            (folder / "divorez_uvodez.txt").string()};
  }
  Timed Ours() { return Run(OurWords(), folder); }
  // The tool's peak memory in kB, as GNU time measures it: a child of this process would count this
  // process's memory too, since a spawned child starts with it.
  long OurPeakKb() {
    std::vector<std::string> words = {"/usr/bin/time", "-f", "%M", "-o", (folder / "peak.txt").string()};
    for (std::string& word : OurWords()) words.push_back(std::move(word));
    Run(words, folder);
    std::ifstream peak(folder / "peak.txt");
    long kb = 0;
    peak >> kb;
    return kb;
  }
  Timed Wget() { return Run({"wget", "-q", "-x", "-nH", "-i", (folder / "list.txt").string()}, Fresh("wget")); }
};

// Each iteration runs wget and ours back to back; the ratio compares the best of each (goal: at least 1).
void BM_ImagesDownloadAgainstWget(benchmark::State& state) {
  Blog blog(2000);
  double ours = 1e300, wget = 1e300;
  for (auto _ : state) {
    const Timed theirs = blog.Wget();
    const Timed mine = blog.Ours();
    if (theirs.status != 0 || mine.status != 0) state.SkipWithError("a download failed");
    wget = std::min(wget, theirs.seconds);
    ours = std::min(ours, mine.seconds);
    state.SetIterationTime(mine.seconds);
  }
  state.counters["images"] = 2000;
  state.counters["ours_s"] = ours;
  state.counters["wget_s"] = wget;
  state.counters["ours_to_wget_speed"] = wget / ours;
}
BENCHMARK(BM_ImagesDownloadAgainstWget)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak memory of a download of 500 and of 2,000 images: flat when the ratio stays near 1.
void BM_ImagesDownloadMemory(benchmark::State& state) {
  Blog small(500), large(2000);
  long smallKb = 0, largeKb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    smallKb = small.OurPeakKb();
    largeKb = large.OurPeakKb();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (smallKb == 0 || largeKb == 0) state.SkipWithError("GNU time (/usr/bin/time) measured nothing");
  state.counters["peak_kB_500"] = static_cast<double>(smallKb);
  state.counters["peak_kB_2000"] = static_cast<double>(largeKb);
  state.counters["peak_2000_to_500"] = static_cast<double>(largeKb) / static_cast<double>(smallKb);
}
BENCHMARK(BM_ImagesDownloadMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
