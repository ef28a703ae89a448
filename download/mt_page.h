// Whether a downloaded article page is an MT entry (the export template in place) or still HTML.
#pragma once

#include <string_view>

// True when the page's lines hold a TITLE line, a DATE line and an entry's end line "--------",
// by the test the merge warns by: a page the download keeps is one the merge takes.
bool IsMtEntryPage(std::string_view bytes);
