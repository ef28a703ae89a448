// Text that came from outside (a server's headers, status line, reasons) made safe to print or record.
#pragma once

#include <string>
#include <string_view>

// Control characters (C0, DEL, the C1 range written in UTF-8) and bytes that are no UTF-8 become
// "\x1b"-style escapes, so that no terminal acts on them and no record's line or field breaks.
// Everything else, backslashes included, stays as it is.
std::string EscapedText(std::string_view text);
