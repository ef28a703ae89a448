// hakobinger-cli merge and export interrupted by Ctrl+C or SIGTERM: the earlier files stay, no temporary file is left, the status is the signal's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "archive_merge.h"
#include "final_export.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kMergedName = std::string(MergedFileName);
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

// Starts the command with the signal's action set to the default, or ignored as nohup leaves it.
pid_t StartCli(std::vector<const char*> args, int signal, bool ignored) {
  const pid_t child = fork();
  if (child != 0) return child;
  ::signal(signal, ignored ? SIG_IGN : SIG_DFL);
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  args.insert(args.begin(), CliPath());
  args.push_back(nullptr);
  execv(CliPath(), const_cast<char* const*>(args.data()));
  _exit(127);
}

pid_t StartMerge(int signal, bool ignored) { return StartCli({"merge", "--paths-from", "paths.txt"}, signal, ignored); }

// The temporary files of saves whose names begin with prefix.
std::size_t TemporaryFiles(const std::string& prefix) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    const std::u8string name = entry.path().filename().u8string();
    const std::string text(name.begin(), name.end());
    count += text.starts_with(prefix) && text.find(".tmp-") != std::string::npos;
  }
  return count;
}

bool TemporaryFileExists() { return TemporaryFiles(kMergedName) > 0; }

// Waits until the command has made that many temporary files, then sends the signal; false if
// it ended first.
bool InterruptWhileWriting(pid_t child, int signal, const std::string& prefix = kMergedName, std::size_t files = 1) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (TemporaryFiles(prefix) < files) {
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
    const auto before = NamesInCurrentDirectory();

    const pid_t child = StartMerge(signal, /*ignored=*/false);
    ASSERT_TRUE(InterruptWhileWriting(child, signal)) << "the merge ended before it could be interrupted";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(NamesInCurrentDirectory(), before);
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

// The export of a large merged file (sparse, so it costs no disk to make) and the split of many
// small entries into a part each: the temporary files of every part written so far go with it.
TEST(CliInterrupt, AnInterruptedExportKeepsTheEarlierFilesAndLeavesNoTemporaryFile) {
  const std::string exportName = std::string(ExportFileName);
  const std::string firstPart = "divorez_uvodez-001.txt";
  struct Case {
    const char* what;
    std::vector<const char*> args;
    std::string prefix;
    std::size_t files;  // temporary files to wait for before the signal
  };
  const Case cases[] = {
      {"export", {"export", "2"}, exportName, 1},
      {"split export", {"export", "2", "--split-entries", "1"}, "divorez_uvodez-", 20},
  };
  for (const Case& c : cases) {
    for (const int signal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(std::string(c.what) + ", " + strsignal(signal));
      ScratchDirectory dir;
      if (c.files == 1) {
        WriteBytes(kMergedName, "");
        fs::resize_file(kMergedName, 256u << 20);
      } else {
        std::string merged;
        for (int n = 0; n < 20000; ++n) merged += "TITLE: a\r\n--------\r\n";
        WriteBytes(kMergedName, merged);
      }
      WriteBytes(exportName, kEarlier);
      WriteBytes(firstPart, kEarlier);
      const auto before = NamesInCurrentDirectory();

      const pid_t child = StartCli(c.args, signal, /*ignored=*/false);
      ASSERT_TRUE(InterruptWhileWriting(child, signal, c.prefix, c.files)) << "the export ended before it could be interrupted";
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);

      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
      EXPECT_EQ(NamesInCurrentDirectory(), before);
      EXPECT_TRUE(ReadBytes(exportName) == kEarlier) << "the earlier export changed";
      EXPECT_TRUE(ReadBytes(firstPart) == kEarlier) << "the earlier part changed";
    }
  }
}

}  // namespace
