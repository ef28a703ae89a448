// The desktop services of a real run on Windows: message boxes, the clipboard, addresses, programs, the end.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform.h"

class Win32Platform final : public Platform {
 public:
  // The page that a message box is modal to: the one visible page, or null before there is one.
  using OwnerFinder = std::function<HWND()>;

  explicit Win32Platform(OwnerFinder owner);
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;
  ~Win32Platform() override;

  using Platform::ShowMessage;
  // MessageBoxW owned by the visible page; with details, a task dialog that shows them on request.
  void ShowMessage(std::string_view text, std::string_view details) override;
  // MessageBoxW with はい and いいえ, いいえ the default.
  bool Ask(std::string_view text) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  void OpenDocument(WindowHandle owner, std::string_view address) override;
  void StartProgram(std::string_view name) override;
  void EndProgram() override;

 private:
  HWND ClipboardWindow();

  OwnerFinder owner_;
  HWND clipboardWindow_ = nullptr;
};

// The program a command name starts: the first "name.exe" in the system folders, then along PATH; never
// the current folder, where downloaded files lie. Empty when there is none.
std::wstring FindProgram(std::wstring_view name);
