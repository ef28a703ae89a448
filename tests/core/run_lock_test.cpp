// FolderRunLock: a second run into the same folder is refused at once, and a run that dies lets go of the folder.
#include "run_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string BusyMessage(const fs::path& folder) {
  const std::string shown = PathToUtf8(folder);
  return "別のダウンロードが " + shown + " に書いています / another download is writing in " + shown;
}

TEST(FolderRunLock, ASecondLockOfTheSameFolderIsRefusedUntilTheFirstIsReleased) {
  ScratchFolder dir;
  const fs::path lockFile = dir.path() / PathFromUtf8(RunLockName);
  FolderRunLock first;
  ASSERT_EQ(first.Take(dir.path()).outcome, RunLockOutcome::Taken);
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(fs::exists(lockFile));
  {
    FolderRunLock second;
    const RunLockResult refused = second.Take(dir.path());
    ASSERT_EQ(refused.outcome, RunLockOutcome::Busy);
    EXPECT_EQ(refused.message, BusyMessage(dir.path()));
    EXPECT_FALSE(second.held());
    first.Release();
    EXPECT_EQ(second.Take(dir.path()).outcome, RunLockOutcome::Taken);
  }
  // The second lock's end released it, and took its file away: nothing of the lock stays in the folder.
  EXPECT_FALSE(fs::exists(fs::symlink_status(lockFile)));
  EXPECT_EQ(first.Take(dir.path()).outcome, RunLockOutcome::Taken);
  first.Release();
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // Another folder has a lock of its own.
  ScratchFolder other;
  FolderRunLock elsewhere;
  EXPECT_EQ(elsewhere.Take(other.path()).outcome, RunLockOutcome::Taken);
}

TEST(FolderRunLock, ALockThatCannotBeMadeFailsWithThePathAndTheReason) {
  ScratchFolder scratch;
  struct Case {
    const char* what;
    fs::path folder;
    void (*arrange)(const fs::path& folder);
    int error;
  };
  const Case cases[] = {
      {"a folder in the lock file's place", scratch.path() / "a",
       [](const fs::path& folder) { fs::create_directories(folder / PathFromUtf8(RunLockName)); }, kErrorIsFolder},
#ifndef _WIN32  // links need a privilege on Windows that its users do not have
      {"a dangling link at the lock file's name", scratch.path() / "b",
       [](const fs::path& folder) {
         fs::create_directories(folder);
         fs::create_symlink(folder / "made-through-the-link", folder / PathFromUtf8(RunLockName));
       },
       kLinkInTheWayError},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange(c.folder);
    const auto before = Snapshot(scratch.path());
    FolderRunLock lock;
    const RunLockResult result = lock.Take(c.folder);
    ASSERT_EQ(result.outcome, RunLockOutcome::Failed);
    const std::string lockFile = PathToUtf8(c.folder / PathFromUtf8(RunLockName));
    EXPECT_EQ(result.failedPath, lockFile);
    EXPECT_EQ(result.reason, SystemReason(c.error));
    EXPECT_EQ(result.message, "フォルダをロックできません / cannot lock the folder " + PathToUtf8(c.folder) + ": " +
                                  lockFile + ": " + result.reason);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(Snapshot(scratch.path()), before);
  }
  FolderRunLock missing;
  EXPECT_EQ(missing.Take(scratch.path() / "not there").outcome, RunLockOutcome::Failed);
}

#ifndef _WIN32
// A run killed while it holds the lock: the next run goes ahead at once.
TEST(FolderRunLock, ARunThatIsKilledLeavesTheFolderFree) {
  ScratchFolder dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderRunLock lock;
    const char taken = lock.Take(dir.path()).outcome == RunLockOutcome::Taken ? 'y' : 'n';
    if (write(ready[1], &taken, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  close(ready[0]);
  ASSERT_EQ(taken, 'y');
  {
    FolderRunLock second;
    EXPECT_EQ(second.Take(dir.path()).outcome, RunLockOutcome::Busy);
  }
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The dead run's file stays, unlocked; the next run takes it and removes it as it ends.
  EXPECT_TRUE(fs::exists(dir.path() / PathFromUtf8(RunLockName)));
  FolderRunLock after;
  EXPECT_EQ(after.Take(dir.path()).outcome, RunLockOutcome::Taken);
  after.Release();
  EXPECT_TRUE(fs::is_empty(dir.path()));
}
#endif

// Runs that come and go at once: the file one holder removes as it lets go is never a second
// holder's lock while a third locks the new file at the name.
TEST(FolderRunLock, RunsComingAndGoingNeverHoldTheFolderTwice) {
  ScratchFolder dir;
  std::atomic<int> holders{0}, most{0}, taken{0};
  std::vector<std::thread> runs;
  for (int run = 0; run < 8; ++run) {
    runs.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        FolderRunLock lock;
        const RunLockResult result = lock.Take(dir.path());
        ASSERT_NE(result.outcome, RunLockOutcome::Failed) << result.message;
        if (result.outcome != RunLockOutcome::Taken) continue;
        ++taken;
        const int now = ++holders;
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::yield();
        --holders;
      }
    });
  }
  for (std::thread& run : runs) run.join();
  EXPECT_EQ(most, 1);
  EXPECT_GT(taken, 0);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
