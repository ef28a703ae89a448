// ShellExecuteA with the operation "Open", the address in the system code page and SW_SHOWNORMAL.
#include "module1_win32.h"

#include <string>

#include "wide_text.h"

// Declared here rather than through <shellapi.h>, as the program's one declaration of the call.
extern "C" __declspec(dllimport) HINSTANCE WINAPI ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file,
                                                                LPCSTR parameters, LPCSTR directory, INT showCommand);

namespace {
constexpr INT kShowNormal = 1;  // SW_SHOWNORMAL

// The narrow text ShellExecuteA takes: the system (ANSI) code page.
std::string SystemCodePage(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}
}  // namespace

void Module1OpenDocument(HWND owner, std::string_view address) {
  const std::string file = SystemCodePage(address);
  ShellExecuteA(owner, "Open", file.c_str(), nullptr, nullptr, kShowNormal);
}
