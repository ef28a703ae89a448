// Reads the expected layout once, from the path the build gives.
#include "expected_layout.h"

#include <filesystem>

#include "scratch_directory.h"

namespace {
// Made absolute before any test moves to a scratch folder.
const std::filesystem::path kLayoutFile = std::filesystem::absolute(HAKOBINGER_EXPECTED_LAYOUT);
}  // namespace

const std::string& ExpectedLayoutText() {
  static const std::string text = ReadBytes(kLayoutFile);
  return text;
}

const std::vector<ListedControl>& ExpectedLayout() {
  static const std::vector<ListedControl> rows = ReadPageListing(ExpectedLayoutText());
  return rows;
}

ListedControl ExpectedPage(std::string_view page) {
  for (const ListedControl& row : ExpectedLayout())
    if (row.page == page && row.kind == "page") return row;
  return {};
}

std::vector<ListedControl> ExpectedControls(std::string_view page) {
  std::vector<ListedControl> rows;
  for (const ListedControl& row : ExpectedLayout())
    if (row.page == page && row.kind != "page") rows.push_back(row);
  return rows;
}
