// The listing of every page and control from the page tables: what hakobinger-page-places prints, and
// what the page tests read back from the expected layout checked in under tests/.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_table.h"

// One line each, fields apart by one blank: "PAGE NAME INDEX LEFT TOP WIDTH HEIGHT KIND FONT [TEXT]".
// Places are in twips; a page's own line has its name twice, KIND "page", 0 0 and its client size,
// and its window title as TEXT. INDEX is -1 outside an option group. A line's LEFT TOP is its first
// end point and WIDTH HEIGHT the way to the second. FONT is the size in points, "b" after it when
// bold (the page's own font for a control that sets none). TEXT, the rest of the line, is the
// caption of a label, button or option button, with the configured addresses as {SourceTopPageUrl}
// and {SourceHost}, so that one listing holds for every build.
struct ListedControl {
  std::string page;
  std::string name;
  int index = -1;
  TwipsRect rect;
  std::string kind;  // page, label, button, textbox, listbox, option, line, image
  FontSpec font = kPageDefaultFont;
  std::optional<std::string> text;  // with the build's addresses in place
};

std::string PageListing();
// The rows of a listing; empty when a line does not read as one.
std::vector<ListedControl> ReadPageListing(std::string_view listing);
