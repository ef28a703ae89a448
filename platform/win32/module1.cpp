// Module1: the address turned from UTF-8 into the system's ANSI code page, then ShellExecuteA "Open".
#include "module1.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "windows_text.h"

namespace {

// The address in the system code page; plain ASCII addresses come through as they are.
std::string ToAnsi(std::string_view utf8) {
  if (utf8.empty()) return {};
  const std::wstring wide = WideFromUtf8(utf8);
  const int wideLength = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string(utf8);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

}  // namespace

void OpenDocument(void* ownerWindow, std::string_view address) {
  const std::string file = ToAnsi(address);
  ShellExecuteA(static_cast<HWND>(ownerWindow), "Open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
