// Prints where every page and control is, and its kind, font and caption, from the page tables (the
// format is in page_listing.h): for the scripts that click the wizard, and as the pages' expected layout,
//   build/tools/hakobinger-page-places > tests/pages/page_layout.txt
#include <cstdio>
#include <string>

#include "page_listing.h"

int main() {
  const std::string listing = PageListing();
  return std::fwrite(listing.data(), 1, listing.size(), stdout) == listing.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
