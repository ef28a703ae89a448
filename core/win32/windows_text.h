// UTF-8 and UTF-16 for the Windows API: the core's text is UTF-8, the wide API takes UTF-16.
#pragma once

#include <string>
#include <string_view>

// Bytes that are no UTF-8 become U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
// The system's words for an error code of GetLastError, in UTF-8, without the trailing line end.
std::string WindowsErrorText(unsigned long error);
