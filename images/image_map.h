// ImageMap: the user's table of where each image went, for destinations that rename what is uploaded to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "image_manifest.h"

// Beside the manifest in a download folder: every file name with an empty second column, to fill in.
inline constexpr std::string_view ImageMapName = "hakobinger-image-map.tsv";

struct ImageMapResult {
  bool read = false;          // the file was read and every line is good
  std::string failedPath;     // when it could not be read (UTF-8)
  std::string reason;         // and the system's reason
  std::vector<std::string> badLines;  // "line N: why", for each line that is not of the table's form
};

// "old address or file name" TAB "new address", one image a line (UTF-8; a comma instead of the
// tab, as a spreadsheet saves a CSV, is read too). Blank lines and lines starting with # are
// passed over; an empty new address leaves the image where it is.
class ImageMap {
 public:
  // Reads the whole table; nothing of it is kept unless every line is good.
  ImageMapResult Read(const std::filesystem::path& path);

  // The new address of an absolute old address (by AddressKey) or, failing that, of the file
  // name; an empty string for a line that leaves it; nullopt when the table has neither.
  std::optional<std::string> Find(std::string_view absoluteAddress, std::string_view fileName) const;
  // The two halves of Find, for a caller that knows the address's AddressKey and works out the file
  // name only when it is needed: the new address ("" leaves it), or nullptr when the table has no line.
  const std::string* ByKey(std::string_view addressKey) const;
  const std::string* ByName(std::string_view fileName) const;
  std::size_t size() const { return byAddress_.size() + byName_.size(); }

 private:
  // Looked up by a view of the export's line, with no string made for it.
  struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Table = std::unordered_map<std::string, std::string, ViewHash, std::equal_to<>>;
  // A bit per hash of every key of both tables: most addresses an export meets are in neither,
  // and this answers for them from the cache, where each table's nodes would be a miss or two.
  struct KeyBits {
    std::vector<std::uint64_t> bits = std::vector<std::uint64_t>(1 << 12);  // 256 K bits
    void Add(std::size_t hash) { bits[(hash >> 6) & (bits.size() - 1)] |= std::uint64_t{1} << (hash & 63); }
    bool MayHold(std::size_t hash) const { return bits[(hash >> 6) & (bits.size() - 1)] >> (hash & 63) & 1; }
  };
  const std::string* Look(const Table& table, std::string_view key) const;

  Table byAddress_;  // AddressKey -> new address
  Table byName_;     // file name -> new address
  KeyBits keyBits_;
};

// The line's two cells, or nullopt with why set; for Read and the starting table's merge.
std::optional<std::pair<std::string, std::string>> ImageMapCells(std::string_view line, std::string& why);

// Writes the folder's starting table: one line per saved file's name with an empty new address.
// A table already there keeps every line it has (a user may have filled it in); names it lacks
// are added at its end. False with reason set when it cannot be written.
bool WriteStartingImageMap(const std::filesystem::path& folder, const ImageManifest& manifest, std::string& reason);
