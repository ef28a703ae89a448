// The line after a merge's or an export's message: which file was written, its entries, encoding and line ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "target_blog.h"

// "ファイル / file: PATH  60 記事 / entries, Shift_JIS, CR LF" on standard output.
void PrintWrittenFile(std::string_view path, std::uint64_t entries, ExportCharset charset, std::string_view terminator);
