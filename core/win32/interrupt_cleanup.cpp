// The console control handler: Ctrl+C, Ctrl+Break, a closed console, a logoff or a shutdown remove the temporary files and end the program.
#include "interrupt_cleanup.h"

#include <windows.h>

#include <atomic>

#include "temporary_files.h"

namespace {

HANDLE gMainThread = nullptr;  // the thread that saves; the handler runs on a thread of its own
std::atomic<bool> gDeferring{false};
std::atomic<bool> gRequested{false};

// The saves open their files with FILE_SHARE_DELETE: the name goes now, the file when the process
// ends and closes it.
void Remove(const wchar_t* path) { DeleteFileW(path); }

BOOL WINAPI RemoveTemporaryFilesAndEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  // A run that reports before it ends is told so, once; the console waits for nothing more.
  const bool key = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  if (key && gDeferring.load() && !gRequested.exchange(true)) return TRUE;
  // Stopped first, the save makes no new temporary file after the ones removed here.
  if (gMainThread) SuspendThread(gMainThread);
  ForEachTemporaryFileInProgress(Remove);
  // The status the console's own handler gives an interrupted program; nothing else runs on the way out.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

void RemoveTemporaryFileOnInterrupt() {
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &gMainThread,
                       THREAD_SUSPEND_RESUME, FALSE, 0)) {
    gMainThread = nullptr;
  }
  SetConsoleCtrlHandler(RemoveTemporaryFilesAndEnd, TRUE);
}

void FailWritesPastFileSizeLimit() {}

InterruptDeferral::InterruptDeferral() { gDeferring.store(true); }
InterruptDeferral::~InterruptDeferral() { gDeferring.store(false); }
bool InterruptRequested() { return gRequested.load(); }

void EndAsInterrupted() {
  ForEachTemporaryFileInProgress(Remove);
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  ExitProcess(STATUS_CONTROL_C_EXIT);  // not reached
}
