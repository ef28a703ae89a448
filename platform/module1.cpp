// Module1 on Windows: ShellExecuteA with the operation "Open" and SW_SHOWNORMAL.
#ifdef _WIN32
#include "module1.h"

#include <string>

// Declared here rather than through <windows.h>, which would drag its macros into the program.
extern "C" {
__declspec(dllimport) void* __stdcall ShellExecuteA(void* window, const char* operation, const char* file,
                                                    const char* parameters, const char* directory, int showCommand);
__declspec(dllimport) int __stdcall MultiByteToWideChar(unsigned codePage, unsigned long flags, const char* text,
                                                        int length, wchar_t* wide, int wideLength);
__declspec(dllimport) int __stdcall WideCharToMultiByte(unsigned codePage, unsigned long flags, const wchar_t* wide,
                                                        int wideLength, char* text, int length,
                                                        const char* defaultChar, int* usedDefault);
}

namespace {
constexpr int kShowNormal = 1;       // SW_SHOWNORMAL
constexpr unsigned kAnsiCodePage = 0;  // CP_ACP
constexpr unsigned kUtf8 = 65001;      // CP_UTF8

// The address in the system code page; plain ASCII addresses come through as they are.
std::string ToAnsi(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wideLength = MultiByteToWideChar(kUtf8, 0, utf8.data(), size, nullptr, 0);
  if (wideLength <= 0) return std::string(utf8);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(kUtf8, 0, utf8.data(), size, wide.data(), wideLength);
  const int length = WideCharToMultiByte(kAnsiCodePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string(utf8);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kAnsiCodePage, 0, wide.data(), wideLength, ansi.data(), length, nullptr, nullptr);
  return ansi;
}
}  // namespace

void OpenDocument(void* ownerWindow, std::string_view address) {
  const std::string file = ToAnsi(address);
  ShellExecuteA(ownerWindow, "Open", file.c_str(), nullptr, nullptr, kShowNormal);
}
#endif
