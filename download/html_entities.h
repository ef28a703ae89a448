// HTML character references in attribute values: named ones from the standard's list, and numeric ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest named reference that text starts with (text is what follows "&"), or 0 when none does.
// On a match, its UTF-8 is appended to out.
std::size_t MatchNamedReference(std::string_view text, std::string& out);

// The character a numeric reference stands for, as HTML maps it (0, surrogates and values beyond
// U+10FFFF give U+FFFD; 0x80 to 0x9F are read as windows-1252), appended to out as UTF-8.
void AppendNumericReference(unsigned long value, std::string& out);

// A code point as UTF-8.
void AppendUtf8(char32_t code, std::string& out);
