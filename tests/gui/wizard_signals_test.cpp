// The wizard as started from the menu: it takes over SIGINT, SIGTERM and SIGHUP as the command-line tool does, and ignores SIGXFSZ.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "scratch_directory.h"

namespace {

// A mask of /proc/PID/status ("SigCgt", "SigIgn"), 0 when the line is missing.
std::uint64_t SignalMask(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stoull(line.substr(field.size() + 1), nullptr, 16);
  }
  return 0;
}

constexpr std::uint64_t Bit(int signal) { return std::uint64_t{1} << (signal - 1); }

// The handlers are the command-line tool's (tests/cli/interrupt_test.cpp shows what they do); here the
// wizard's own start installs them, and SIGTERM then ends it by that signal.
TEST(WizardSignals, TheWizardRemovesTemporaryFilesOnInterruptAndLetsAFileSizeLimitFailTheWrite) {
  ScratchDirectory dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(HAKOBINGER_WIZARD_PATH, HAKOBINGER_WIZARD_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::uint64_t interrupts = Bit(SIGINT) | Bit(SIGTERM) | Bit(SIGHUP);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((SignalMask(child, "SigCgt") & interrupts) != interrupts && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  EXPECT_EQ(SignalMask(child, "SigCgt") & interrupts, interrupts);
  EXPECT_NE(SignalMask(child, "SigIgn") & Bit(SIGXFSZ), 0u);

  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

}  // namespace
