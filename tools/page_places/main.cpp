// Prints where every page and control is, from the page tables, for the scripts that click the wizard:
// one line each, "PAGE NAME INDEX LEFT TOP WIDTH HEIGHT" in twips (a page's own line has its name twice,
// at 0 0 and its client size; INDEX is -1 for a control outside an option group).
#include <cstdio>
#include <string>

#include "go_to_page.h"
#include "page_table.h"

int main() {
  for (const PageId id : kAllPages) {
    const PageTable& page = PageTableOf(id);
    const std::string name(page.name);
    std::printf("%s %s -1 0 0 %d %d\n", name.c_str(), name.c_str(), page.widthTwips, page.heightTwips);
    for (const Control& control : page.controls) {
      if (control.kind == ControlKind::Line) continue;  // no box to click
      const TwipsRect& r = control.rect;
      std::printf("%s %s %d %d %d %d %d\n", name.c_str(), std::string(control.name).c_str(), control.index, r.left,
                  r.top, r.width, r.height);
    }
  }
  return 0;
}
