// What a save does when the program is stopped from outside: interrupted, it removes its temporary files; at a file-size limit, it fails.
#pragma once

// On Ctrl+C, SIGTERM or a closed terminal (on Windows: Ctrl+C, Ctrl+Break or a closed console), the
// temporary files of the saves in progress are removed and the program ends as an interrupted program
// does (by the signal; on Windows with STATUS_CONTROL_C_EXIT). Installed once, at the start, by each
// program that saves (hakobinger-cli, the wizard). A signal that the caller ignores stays ignored (a job
// started with nohup, or in the background of a shell without job control).
void RemoveTemporaryFileOnInterrupt();

// A write past the file-size limit (ulimit -f) fails with EFBIG and the save fails as on a full disk,
// naming the file and the reason and removing its temporary file, instead of the program dying of
// SIGXFSZ with the temporary file left behind. Nothing to do on Windows, which has no such limit.
void FailWritesPastFileSizeLimit();

// A long run that reports what it did before it ends: while one of these lives, the first Ctrl+C
// (SIGINT; on Windows Ctrl+C or Ctrl+Break) only makes InterruptRequested() true, for the run to
// stop at its next step, print its summary and call EndAsInterrupted(). A second Ctrl+C, and every
// other signal or console event, ends the program at once as above.
class InterruptDeferral {
 public:
  InterruptDeferral();
  ~InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;
};
bool InterruptRequested();
// Ends the program as the deferred interrupt would have (by SIGINT; on Windows with
// STATUS_CONTROL_C_EXIT). The caller has flushed what it printed.
[[noreturn]] void EndAsInterrupted();
