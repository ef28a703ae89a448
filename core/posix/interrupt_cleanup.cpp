// The signal handlers: SIGINT, SIGTERM and SIGHUP remove the temporary files and end by that signal (a first SIGINT
// only noted while a run defers it); SIGXFSZ is ignored.
#include "interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "temporary_files.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> gDeferring{false};
std::atomic<bool> gRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void Remove(const char* path) { unlink(path); }

extern "C" void RemoveTemporaryFilesAndEnd(int signal);

void Install(int signal) {
  struct sigaction action = {};
  action.sa_handler = RemoveTemporaryFilesAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int other : kSignals) sigaddset(&action.sa_mask, other);  // one cleanup at a time
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, nullptr);
}

// Only async-signal-safe calls: lock-free atomics, sigaction, unlink and raise. SA_RESETHAND has
// put the default action back, so raising the signal again ends the process with the signal's
// status, as the shell and the caller expect of an interrupted program.
extern "C" void RemoveTemporaryFilesAndEnd(int signal) {
  if (signal == SIGINT && gDeferring.load() && !gRequested.exchange(true)) {
    Install(signal);  // the next Ctrl+C ends the run at once
    return;
  }
  ForEachTemporaryFileInProgress(Remove);
  raise(signal);
}

}  // namespace

void RemoveTemporaryFileOnInterrupt() {
  for (const int signal : kSignals) {
    struct sigaction previous = {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    Install(signal);
  }
}

InterruptDeferral::InterruptDeferral() { gDeferring.store(true); }
InterruptDeferral::~InterruptDeferral() { gDeferring.store(false); }
bool InterruptRequested() { return gRequested.load(); }

void EndAsInterrupted() {
  ForEachTemporaryFileInProgress(Remove);
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  _exit(128 + SIGINT);  // SIGINT blocked by the caller: the status a shell gives it
}

void FailWritesPastFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }
