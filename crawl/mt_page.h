// Whether a downloaded article page is an MT entry (the export template in place) or still HTML.
#pragma once

#include <string_view>

// True when the page starts with a field line of an MT entry ("TITLE: ...", after an optional
// byte-order mark) and has an entry's end line "--------".
bool IsMtEntryPage(std::string_view bytes);
