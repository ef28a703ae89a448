// The signal handlers: SIGINT, SIGTERM and SIGHUP remove the temporary files and end by that signal; SIGXFSZ is ignored.
#include "interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include "temporary_files.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Remove(const char* path) { unlink(path); }

// Only async-signal-safe calls: lock-free loads, unlink and raise. SA_RESETHAND has put the
// default action back, so raising the signal again ends the process with the signal's status,
// as the shell and the caller expect of an interrupted program.
extern "C" void RemoveTemporaryFilesAndEnd(int signal) {
  ForEachTemporaryFileInProgress(Remove);
  raise(signal);
}

}  // namespace

void RemoveTemporaryFileOnInterrupt() {
  for (const int signal : kSignals) {
    struct sigaction previous = {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = RemoveTemporaryFilesAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);  // one cleanup at a time
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

void FailWritesPastFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }
