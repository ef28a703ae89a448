// FolderRunLock: a second run into the same folder is refused at once, and a run that dies lets go of the folder.
#include "run_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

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
  FolderRunLock first;
  ASSERT_EQ(first.Take(dir.path()).outcome, RunLockOutcome::Taken);
  EXPECT_TRUE(first.held());
  {
    FolderRunLock second;
    const RunLockResult refused = second.Take(dir.path());
    ASSERT_EQ(refused.outcome, RunLockOutcome::Busy);
    EXPECT_EQ(refused.message, BusyMessage(dir.path()));
    EXPECT_FALSE(second.held());
    first.Release();
    EXPECT_EQ(second.Take(dir.path()).outcome, RunLockOutcome::Taken);
  }
  // The second lock's end released it.
  EXPECT_EQ(first.Take(dir.path()).outcome, RunLockOutcome::Taken);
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
  FolderRunLock after;
  EXPECT_EQ(after.Take(dir.path()).outcome, RunLockOutcome::Taken);
}
#endif

}  // namespace
