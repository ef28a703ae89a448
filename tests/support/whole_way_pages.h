// The two article pages that every shell's whole-way test drops, and the bytes the core makes of them.
#pragma once

#include <string>
#include <string_view>

#include "settings.h"

namespace whole_way {

// Two article pages in Shift_JIS, as the service renders them through the export template.
// ソ and 表 end in the byte 5C, a backslash in ASCII; the first page ends in CR LF, the second in
// nothing, and holds a lone CR and a lone LF, each a line end.
inline constexpr std::string_view kPage12 = "TITLE: \x83\x5C\x95\x5C\r\n<img src=\"/img/a.gif\">\r\n";
inline constexpr std::string_view kPage7 = "BODY:\rline\nmore";

// List order puts 12/0 before 7/0; each line gets CR LF, the address gets the service in front.
inline std::string ExpectedMerged() {
  return "TITLE: \x83\x5C\x95\x5C\r\n<img src=\"" + std::string(SourceBaseUrl) + "/img/a.gif\">\r\nBODY:\r\nline\r\nmore\r\n";
}
// FC2ブログ: the same lines in UTF-8, each ended by LF alone.
inline std::string ExpectedForFc2() {
  return "TITLE: \xE3\x82\xBD\xE8\xA1\xA8\n<img src=\"" + std::string(SourceBaseUrl) + "/img/a.gif\">\nBODY:\nline\nmore\n";
}

}  // namespace whole_way
