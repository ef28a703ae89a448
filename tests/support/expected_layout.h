// The pages' expected layout, checked in once as tests/pages/page_layout.txt (the listing of
// hakobinger-page-places): what every shell's page test holds the windows to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "page_listing.h"

// The file's bytes (a file that cannot be read fails the test with its path), and its rows in order.
const std::string& ExpectedLayoutText();
const std::vector<ListedControl>& ExpectedLayout();
// The page's own row (kind "page"), and the rows of its controls in table order.
ListedControl ExpectedPage(std::string_view page);
std::vector<ListedControl> ExpectedControls(std::string_view page);
