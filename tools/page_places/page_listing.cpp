// Writes each table row as one listing line and reads such lines back.
#include "page_listing.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "go_to_page.h"
#include "settings.h"

namespace {

// The configured addresses and their names in the listing; the longer first, as it holds the other.
const std::pair<std::string_view, std::string_view> kAddresses[] = {
    {SourceTopPageUrl, "{SourceTopPageUrl}"},
    {SourceHost, "{SourceHost}"},
};

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

std::string_view KindWord(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::CommandButton: return "button";
    case ControlKind::TextBox: return "textbox";
    case ControlKind::ListBox: return "listbox";
    case ControlKind::OptionButton: return "option";
    case ControlKind::Line: return "line";
    case ControlKind::Image: return "image";
    case ControlKind::ProgressBar: return "progress";
  }
  return "";
}

std::string FontWord(const FontSpec& font) {
  char points[32];
  std::snprintf(points, sizeof points, "%g", font.points);
  return std::string(points) + (font.bold ? "b" : "");
}

std::string Line(std::string_view page, std::string_view name, int index, TwipsRect r, std::string_view kind,
                 const FontSpec& font, const std::optional<std::string>& text) {
  std::string line = std::string(page) + " " + std::string(name) + " " + std::to_string(index) + " " +
                     std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
                     std::to_string(r.height) + " " + std::string(kind) + " " + FontWord(font);
  if (text) {
    std::string listed = *text;
    for (const auto& [value, placeholder] : kAddresses) listed = Replaced(listed, value, placeholder);
    line += " " + listed;
  }
  return line + "\n";
}

}  // namespace

std::string PageListing() {
  std::string listing;
  for (const PageId id : kAllPages) {
    const PageTable& page = PageTableOf(id);
    listing += Line(page.name, page.name, -1, {0, 0, page.widthTwips, page.heightTwips}, "page", kPageDefaultFont,
                    std::string(page.name));
    for (const Control& control : page.controls) {
      const bool line = control.kind == ControlKind::Line;
      const TwipsRect place =
          line ? TwipsRect{control.from.x, control.from.y, control.to.x - control.from.x, control.to.y - control.from.y}
               : control.rect;
      const bool captioned = control.kind == ControlKind::Label || control.kind == ControlKind::CommandButton ||
                             control.kind == ControlKind::OptionButton;
      listing += Line(page.name, control.name, control.index, place, KindWord(control.kind),
                      control.font.value_or(kPageDefaultFont), captioned ? std::optional(control.caption) : std::nullopt);
    }
  }
  return listing;
}

std::vector<ListedControl> ReadPageListing(std::string_view listing) {
  std::vector<ListedControl> rows;
  while (!listing.empty()) {
    const std::size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> fields;
    for (int field = 0; field < 9; ++field) {
      const std::size_t blank = line.find(' ');
      fields.emplace_back(line.substr(0, blank));
      line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
      if (blank == std::string_view::npos && field < 8) return {};
    }
    ListedControl row{fields[0], fields[1], std::atoi(fields[2].c_str()),
                      {std::atoi(fields[3].c_str()), std::atoi(fields[4].c_str()), std::atoi(fields[5].c_str()),
                       std::atoi(fields[6].c_str())},
                      fields[7]};
    const std::string& font = fields[8];
    row.font = {std::strtod(font.c_str(), nullptr), !font.empty() && font.back() == 'b'};
    if (!line.empty() || row.kind == "page" || row.kind == "label" || row.kind == "button" || row.kind == "option") {
      std::string text(line);
      for (const auto& [value, placeholder] : kAddresses) text = Replaced(text, placeholder, value);
      row.text = std::move(text);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
