// hakobinger-cli.exe interrupted by Ctrl+C, Ctrl+Break or a closed console: the earlier file stays, no temporary file is left, the status is STATUS_CONTROL_C_EXIT.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "archive_merge.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kEarlier = "an earlier merged file, byte for byte\r\n";

// A merge that runs long enough to be caught at work: one page of a megabyte, then the same
// empty page many times over.
void WriteLongMerge() {
  WriteBytes("a/1", std::string(1024 * 1024, 'x') + "\r\n");
  WriteBytes("a/0", "");
  std::string paths = "a/1\n";
  for (int i = 0; i < 100000; ++i) paths += "a/0\n";
  WriteBytes("paths.txt", paths);
}

bool TemporaryFileExists() {
  const std::wstring prefix = fs::path(std::u8string(MergedFileName.begin(), MergedFileName.end())).native() + L".tmp-";
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    if (entry.path().filename().native().starts_with(prefix)) return true;
  }
  return false;
}

// The merge in this program's console; its output goes nowhere.
PROCESS_INFORMATION StartMerge() {
  const fs::path cli(std::u8string(CliPath(), CliPath() + std::char_traits<char>::length(CliPath())));
  std::wstring commandLine = L"\"" + cli.native() + L"\" merge --paths-from paths.txt";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = nowhere;
  startup.hStdError = nowhere;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                      nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "cannot start " << CliPath() << ": error " << GetLastError();
  }
  CloseHandle(nowhere);
  return process;
}

// Waits until the merge has made its temporary file; false if it ended first.
bool WaitWhileWriting(HANDLE process) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!TemporaryFileExists()) {
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      TerminateProcess(process, 1);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

DWORD WaitForExit(const PROCESS_INFORMATION& process) {
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}

// Presses Ctrl+C in this program's console, as a user at the keyboard does: the console turns the key
// into CTRL_C_EVENT for every process attached to it. (GenerateConsoleCtrlEvent would be the direct way,
// but Wine 8 refuses it with ERROR_INVALID_HANDLE.) Wine's console takes keys only in a window: the
// test runs on a virtual display.
bool PressCtrlC() {
  HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) return false;
  INPUT_RECORD keys[2] = {};
  for (int i = 0; i < 2; ++i) {
    keys[i].EventType = KEY_EVENT;
    keys[i].Event.KeyEvent.bKeyDown = i == 0;
    keys[i].Event.KeyEvent.wRepeatCount = 1;
    keys[i].Event.KeyEvent.wVirtualKeyCode = 'C';
    keys[i].Event.KeyEvent.uChar.UnicodeChar = L'C' - 64;
    keys[i].Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  }
  DWORD written = 0;
  const BOOL pressed = WriteConsoleInputW(input, keys, 2, &written);
  CloseHandle(input);
  return pressed && written == 2;
}

// A console of this program's own, which the merge started from it shares.
class CliConsoleInterrupt : public testing::Test {
 protected:
  void SetUp() override {
    FreeConsole();
    if (!AllocConsole()) GTEST_SKIP() << "no console to press keys in: error " << GetLastError();
  }
};

// The events no key makes here, delivered as the system delivers every console event: a thread made in
// the merge from outside that runs kernelbase's CtrlRoutine with the event, which calls the handlers.
bool DeliverEvent(HANDLE process, DWORD event) {
  HMODULE kernelbase = GetModuleHandleW(L"kernelbase.dll");
  const auto routine = kernelbase ? reinterpret_cast<LPTHREAD_START_ROUTINE>(
                                        reinterpret_cast<void*>(GetProcAddress(kernelbase, "CtrlRoutine")))
                                  : nullptr;
  if (!routine) return false;
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, routine, reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)),
                                     0, nullptr);
  if (!thread) return false;
  CloseHandle(thread);
  return true;
}

TEST_F(CliConsoleInterrupt, EachEventRemovesTheTemporaryFileAndEndsAsInterrupted) {
  struct Case {
    const char* what;
    bool (*interrupt)(HANDLE merge);
    bool reachesThisProgram;  // Ctrl+C goes to every process of the console
  };
  const Case cases[] = {
      {"Ctrl+C", [](HANDLE) { return PressCtrlC(); }, true},
      {"Ctrl+Break", [](HANDLE merge) { return DeliverEvent(merge, CTRL_BREAK_EVENT); }, false},
      {"console closed", [](HANDLE merge) { return DeliverEvent(merge, CTRL_CLOSE_EVENT); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteLongMerge();
    WriteBytes(MergedFileName, kEarlier);
    const auto before = NamesInCurrentDirectory();

    const PROCESS_INFORMATION merge = StartMerge();
    ASSERT_TRUE(WaitWhileWriting(merge.hProcess)) << "the merge ended before it could be interrupted";
    // This program lets its own copy of the event pass (the merge, started before, does not inherit that).
    if (c.reachesThisProgram) SetConsoleCtrlHandler(nullptr, TRUE);
    const bool interrupted = c.interrupt(merge.hProcess);
    const DWORD error = GetLastError();
    if (!interrupted) TerminateProcess(merge.hProcess, 1);
    const DWORD status = WaitForExit(merge);
    if (c.reachesThisProgram) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its copy of the event, passed
      SetConsoleCtrlHandler(nullptr, FALSE);
    }
    ASSERT_TRUE(interrupted) << "error " << error;

    EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    EXPECT_EQ(NamesInCurrentDirectory(), before);
    EXPECT_TRUE(ReadBytes(MergedFileName) == kEarlier) << "the earlier merged file changed";
  }
}

}  // namespace
