// UTF-8 inside the program, UTF-16 at the Windows API: the two conversions between them.
#pragma once

#include <string>
#include <string_view>

// Bytes that are no UTF-8 become U+FFFD, so a broken name still shows as far as it is whole.
std::wstring Widen(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view utf16);
