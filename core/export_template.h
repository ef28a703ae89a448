// The MT-format single-article template that the user puts into the source service.
#pragma once

#include <string>
#include <string_view>

// 33 lines, each ended by CR LF, 711 characters, 7-bit ASCII; lines 17 and 23 are a
// single U+0001 placeholder each.
extern const std::string_view ExportTemplate;

// The text with every U+0001 replaced by a blank, one for one.
std::string PrepareTemplate(std::string_view text);
