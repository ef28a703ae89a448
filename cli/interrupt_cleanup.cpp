// On Ctrl+C, SIGTERM or a closed terminal: remove the temporary file of a save in progress, then end by that signal.
#include "interrupt_cleanup.h"

#include "replacing_save.h"

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls: a lock-free load, unlink and raise. SA_RESETHAND has put the
// default action back, so raising the signal again ends the process with the signal's status,
// as the shell and the caller expect of an interrupted program.
extern "C" void RemoveTemporaryFileAndEnd(int signal) {
  if (const char* path = TemporaryFileInProgress()) unlink(path);
  raise(signal);
}

}  // namespace

void RemoveTemporaryFileOnInterrupt() {
  for (const int signal : kSignals) {
    struct sigaction previous = {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = RemoveTemporaryFileAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);  // one cleanup at a time
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

#else

// The Windows console delivers Ctrl+C on a thread of its own; its handler is left to the
// Windows build, which has the console control API at hand.
void RemoveTemporaryFileOnInterrupt() {}

#endif
