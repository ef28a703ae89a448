// Fast scans over text whose lines end in CR LF: where a line that needs a closer look may be.
#pragma once

#include <string_view>

// The first CR in [p, end) that is not followed by an LF: a lone CR, or a CR at end - 1, whose
// LF would come later. Nullptr when there is none.
const char* FindCrWithoutLf(const char* p, const char* end);

// A point q from p on such that every CR in [p, q) is followed by an LF before end, and no
// occurrence of marker begins in [p, q). marker is 2 to 16 bytes long. q may come early
// (at worst q == p), never late: the lines between p and q need no look of their own.
// lineStart is set after the last CR LF in [p, q), or to p when there is none.
const char* SkipPlainCrLfText(const char* p, const char* end, std::string_view marker, const char*& lineStart);
