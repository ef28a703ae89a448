// hakobinger-cli merge interrupted by Ctrl+C or SIGTERM: the earlier merged file stays, no temporary file is left, the status is the signal's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "run_cli.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kMergedName = "パイルダーオン.txt";
const std::string kEarlier = "an earlier merged file, byte for byte\r\n";

// A merge that runs long enough to be caught at work: one page of a megabyte, then the same
// empty page many times over (cheap to list, each one opened and read by the merge).
void WriteLongMerge() {
  fs::create_directories("a");
  WriteBytes("a/1", std::string(1024 * 1024, 'x') + "\r\n");
  WriteBytes("a/0", "");
  std::string paths = "a/1\n";
  for (int i = 0; i < 300000; ++i) paths += "a/0\n";
  WriteBytes("paths.txt", paths);
}

// Starts the merge with the signal's action set to the default, or ignored as nohup leaves it.
pid_t StartMerge(int signal, bool ignored) {
  const pid_t child = fork();
  if (child != 0) return child;
  ::signal(signal, ignored ? SIG_IGN : SIG_DFL);
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  execl(CliPath(), CliPath(), "merge", "--paths-from", "paths.txt", static_cast<char*>(nullptr));
  _exit(127);
}

// The names in the current folder; a leftover temporary file shows here.
std::set<std::string> Names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

bool TemporaryFileExists() {
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    const std::u8string name = entry.path().filename().u8string();
    if (std::string(name.begin(), name.end()).starts_with(kMergedName + ".tmp")) return true;
  }
  return false;
}

// Waits until the merge has made its temporary file, then sends the signal; false if the
// merge ended first.
bool InterruptWhileWriting(pid_t child, int signal) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!TemporaryFileExists()) {
    if (waitpid(child, nullptr, WNOHANG) == child || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return kill(child, signal) == 0;
}

TEST(CliInterrupt, AnInterruptedMergeKeepsTheEarlierFileAndEndsByTheSignal) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDirectory dir;
    WriteLongMerge();
    WriteBytes(kMergedName, kEarlier);
    const auto before = Names();

    const pid_t child = StartMerge(signal, /*ignored=*/false);
    ASSERT_TRUE(InterruptWhileWriting(child, signal)) << "the merge ended before it could be interrupted";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(Names(), before);
    EXPECT_TRUE(ReadBytes(kMergedName) == kEarlier) << "the earlier merged file changed";
  }
}

// A signal that the caller ignores is not the program's to act on: the merge goes on to its end.
TEST(CliInterrupt, AnIgnoredSignalStaysIgnored) {
  ScratchDirectory dir;
  WriteLongMerge();
  WriteBytes(kMergedName, kEarlier);

  const pid_t child = StartMerge(SIGHUP, /*ignored=*/true);
  ASSERT_TRUE(InterruptWhileWriting(child, SIGHUP)) << "the merge ended before the signal came";
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(ReadBytes(kMergedName).size(), 1024 * 1024 + 2u);
  EXPECT_FALSE(TemporaryFileExists());
}

}  // namespace
