// ImageMap: the user's table of where each image went, for destinations that rename what is uploaded to them.
#include "image_map.h"

#include <unordered_set>

#include "file_io.h"
#include "mirror_path.h"
#include "replacing_save.h"
#include "text_encoding_check.h"
#include "text_toolkit.h"

namespace {

// Reads a table of old names and new addresses, answers lookups in it, and writes the table a user
// starts from. Read parses each line with ImageMapCells into two local tables, by address and by
// file name, and takes them over only when no line was bad. Lookups pass through Look, which asks
// keyBits_ before the table itself. WriteStartingImageMap parses an existing table with the same
// ImageMapCells, so both agree on which names are already listed.
constexpr std::string_view kStartingHeader =
    "# 古いアドレスかファイル名 TAB 新しいアドレス / old address or file name TAB new address\n"
    "# 新しいアドレスが空の行の画像は元のサービスのまま / an empty new address leaves the image on the source\n";

// A user's table is small text; past this it is no such table.
constexpr std::uintmax_t kMostBytes = 64ULL * 1024 * 1024;

bool ReadWhole(const std::filesystem::path& path, std::string& text, std::string& reason) {
  InputFile file;
  if (!file.OpenRegularFile(path)) {
    reason = SystemReason(file.error());
    return false;
  }
  if (!file.ReadAll(text, kMostBytes)) {
    reason = SystemReason(file.error());
    return false;
  }
  // Being too large is no system error, so it gets a reason of its own.
  if (text.size() > kMostBytes) {
    reason = "larger than 64 MB";
    return false;
  }
  return true;
}

// A cell as a spreadsheet writes it: "..." around it with "" for a quote inside, or bare; blanks around it dropped.
std::string Cell(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return std::string(cell);
  std::string out;
  // Starts after the opening quote and stops before the closing one; of a doubled quote the second
  // is skipped, so "a""b" in its quotes gives a"b. Blanks inside the quotes stay.
  for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
    out += cell[i];
    if (cell[i] == '"' && cell[i + 1] == '"') ++i;
  }
  return out;
}

// "http://" or "https://", a host, and nothing that would end the attribute the export writes it in.
bool IsAbsoluteWebAddress(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '<' || c == '>') return false;
  const AddressParts parts = SplitAddress(text);
  const std::string scheme = FoldCase(parts.scheme);
  return (scheme == "http" || scheme == "https") && !parts.authority.empty();
}

bool IsPassedOver(std::string_view line) {
  // The blank test comes first, so front() is never called on an empty line. The # counts only in
  // the first column.
  return line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#';
}

}  // namespace

std::optional<std::pair<std::string, std::string>> ImageMapCells(std::string_view line, std::string& why) {
  if (!IsValidUtf8(line)) {
    why = "not UTF-8";
    return std::nullopt;
  }
  // A tab anywhere makes it the table's own form; else a spreadsheet's CSV, whose quoted cells may hold commas.
  const char separator = line.find('\t') != std::string_view::npos ? '\t' : ',';
  std::vector<std::string> cells;
  bool quoted = false;
  std::size_t start = 0;
  // Runs one step past the end so that the last cell is closed too: "x.jpg" and a tab give "x.jpg"
  // and an empty cell. A doubled quote flips quoted twice and so leaves it as it was.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] == '"') quoted = !quoted;
    if (i == line.size() || (line[i] == separator && !quoted)) {
      cells.push_back(Cell(line.substr(start, i - start)));
      start = i + 1;
    }
  }
  while (cells.size() > 2 && cells.back().empty()) cells.pop_back();  // a spreadsheet's empty columns
  if (cells.size() < 2) {
    why = "no tab between the old and the new address";
    return std::nullopt;
  }
  if (cells.size() > 2) {
    why = "more than two columns";
    return std::nullopt;
  }
  if (cells[0].empty()) {
    why = "no old address or file name";
    return std::nullopt;
  }
  // An empty second cell is valid and means that the image stays where it is.
  if (!cells[1].empty() && !IsAbsoluteWebAddress(cells[1])) {
    why = "the new address is no http:// or https:// address: " + cells[1];
    return std::nullopt;
  }
  return std::pair{std::move(cells[0]), std::move(cells[1])};
}

ImageMapResult ImageMap::Read(const std::filesystem::path& path) {
  ImageMapResult result;
  byAddress_.clear();
  byName_.clear();
  std::string text;
  if (!ReadWhole(path, text, result.reason)) {
    result.failedPath = PathToUtf8(path);
    return result;
  }
  // Filled apart from the members, which were cleared above: after a bad line the map is empty,
  // not half read.
  Table byAddress, byName;
  ForEachLine(text, [&](std::size_t number, std::string_view line) {
    if (IsPassedOver(line)) return;
    std::string why;
    std::optional<std::pair<std::string, std::string>> cells = ImageMapCells(line, why);
    if (cells) {
      const bool address = cells->first.find("://") != std::string::npos || cells->first.starts_with("//");
      auto& table = address ? byAddress : byName;
      const std::string key = address ? AddressKey(cells->first) : cells->first;
      const auto [known, added] = table.emplace(key, cells->second);
      // The same line twice does no harm. Two different new addresses for one key make the later
      // line bad, since neither can be preferred.
      if (added || known->second == cells->second) return;
      why = "a second new address for " + cells->first;
    }
    result.badLines.push_back("line " + std::to_string(number) + ": " + why);
  });
  // reason stays empty here, which is how PrepareImageRewrite tells bad lines from a file it could
  // not read.
  if (!result.badLines.empty()) return result;
  byAddress_ = std::move(byAddress);
  byName_ = std::move(byName);
  // Built from the final tables with the hash that Look uses; a key left out here would never be
  // found.
  keyBits_ = {};
  for (const Table* table : {&byAddress_, &byName_})
    for (const auto& [key, value] : *table) keyBits_.Add(ViewHash{}(key));
  result.read = true;
  return result;
}

// A line for the address wins over one for the file name, even when its new address is empty, so
// one image can be left in place while its name is mapped.
std::optional<std::string> ImageMap::Find(std::string_view absoluteAddress, std::string_view fileName) const {
  const std::string* found = ByKey(AddressKey(absoluteAddress));
  if (!found && !fileName.empty()) found = ByName(fileName);
  return found ? std::optional(*found) : std::nullopt;
}

const std::string* ImageMap::ByKey(std::string_view addressKey) const { return Look(byAddress_, addressKey); }

const std::string* ImageMap::ByName(std::string_view fileName) const { return Look(byName_, fileName); }

const std::string* ImageMap::Look(const Table& table, std::string_view key) const {
  // A clear bit proves the key is in neither table. A set bit may come from another key, so the
  // table still decides. For example, hash 1000 is bit 40 of word 15. The pointer returned lasts
  // until the next Read.
  if (!keyBits_.MayHold(ViewHash{}(key))) return nullptr;
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

bool WriteStartingImageMap(const std::filesystem::path& folder, const ImageManifest& manifest, std::string& reason) {
  const std::filesystem::path path = folder / PathFromUtf8(ImageMapName);
  std::string text;
  std::unordered_set<std::string> listed;
  std::error_code error;
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  if (existed) {
    // A table that is there but cannot be read ends the call, so it is never replaced by a fresh
    // one.
    if (!ReadWhole(path, text, reason)) return false;
    ForEachLine(text, [&](std::size_t, std::string_view line) {
      std::string why;
      if (IsPassedOver(line)) return;
      // A line that does not parse lists no name, but stays in text and is written back as it was.
      if (const auto cells = ImageMapCells(line, why)) listed.insert(cells->first);
    });
    // Without this LF the first added name would run on from the user's last line.
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
  } else {
    text = kStartingHeader;
  }
  const std::size_t before = text.size();
  for (const ImageRecord& record : manifest.records()) {
    // The insert also drops repeats within the manifest: in a flat folder two addresses may share
    // one file, which needs one line.
    if (record.state != ImageState::Saved || !listed.insert(record.path).second) continue;
    text += record.path + "\t\n";
  }
  if (existed && text.size() == before) return true;  // nothing new: the user's file stays untouched
  ReplacingSave save(path);
  if (save.Open() && save.output().Write(text) && save.Commit()) return true;
  reason = save.Reason();
  return false;
}
