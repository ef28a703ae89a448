// The file a command wrote, as a script or a user reads it after the message.
#include "written_file.h"

#include <iostream>

#include "number_text.h"

void PrintWrittenFile(std::string_view path, std::uint64_t entries, ExportCharset charset, std::string_view terminator) {
  std::cout << "ファイル / file: " << path << "  " << Grouped(entries) << " 記事 / entries, "
            << (charset == ExportCharset::Utf8 ? "UTF-8" : "Shift_JIS") << ", " << (terminator == "\r\n" ? "CR LF" : "LF")
            << "\n";
}
