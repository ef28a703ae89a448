// MultiByteToWideChar and WideCharToMultiByte with CP_UTF8; FormatMessageW for the error texts.
#include "windows_text.h"

#include <windows.h>

#include <climits>
#include <cstdio>

namespace {

// The API counts in int, so a text longer than INT_MAX units is converted only up to that many.
int CountFor(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
  // The API rejects a length of zero as an error, so empty text never reaches it.
  if (utf8.empty()) return {};
  const int count = CountFor(utf8.size());
  // Without MB_ERR_INVALID_CHARS every byte that is no UTF-8 becomes U+FFFD.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, wide.data(), needed);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int count = CountFor(wide.size());
  // Given no buffer, the call only measures: one unit U+3042 gives 3, with no terminator counted
  // because the length is explicit.
  const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::string WindowsErrorText(unsigned long error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in text, hence the cast; it
  // must go back through LocalFree, after the copy into words.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  // "Access is denied.\r\n" becomes "Access is denied", so the full stop goes too.
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' || words.back() == L'.'))
    words.pop_back();
  if (words.empty()) {
    // The longest result, "error 4294967295", takes 17 bytes with its terminator.
    char code[32];
    std::snprintf(code, sizeof code, "error %lu", error);
    return code;
  }
  return Utf8FromWide(words);
}
