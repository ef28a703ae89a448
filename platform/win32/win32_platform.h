// The desktop services of a real run on Windows: message boxes, the clipboard, addresses, programs, the end.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

class Win32Platform {
 public:
  // The page that a message box is modal to: the one visible page, or null before there is one.
  using OwnerFinder = std::function<HWND()>;

  explicit Win32Platform(OwnerFinder owner);
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;
  ~Win32Platform();

  void ShowMessage(std::string_view text);
  void ClearClipboard();
  void SetClipboardText(std::string_view text);
  void OpenDocument(HWND owner, std::string_view address);
  void StartProgram(std::string_view name);
  [[noreturn]] void EndProgram();

 private:
  HWND ClipboardWindow();

  OwnerFinder owner_;
  HWND clipboardWindow_ = nullptr;
};

// The program a command name starts: the first "name.exe" in the system folders, then along PATH; never
// the current folder, where downloaded files lie. Empty when there is none.
std::wstring FindProgram(std::wstring_view name);
