// Fuzz target: ImageManifest::Read on any bytes keeps only records whose files lie inside the folder, reads a cut manifest as its whole lines, and reads back what Save wrote, layout and all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "fuzz_scratch.h"
#include "image_manifest.h"
#include "mirror_path.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "# hakobinger-cli images: address\tpath\tstate\tstatus\tsize\tsha256\treason\n";
constexpr std::string_view kFlatHeader = "# hakobinger-cli images --flat: address\tpath\tstate\tstatus\tsize\tsha256\treason\n";
constexpr std::string_view kHeaders[] = {"", kHeader, kFlatHeader};

// The path's own test, written apart from the reader's: names joined by "/", none of them empty,
// "." or "..", and no character that a system reads as a separator, a drive or a control.
bool StaysInside(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') {
      const unsigned char c = static_cast<unsigned char>(path[i]);
      if (c < 0x20 || c == '\\' || c == ':') return false;
      continue;
    }
    const std::string_view name = path.substr(start, i - start);
    if (name.empty() || name == "." || name == "..") return false;
    start = i + 1;
  }
  return true;
}

// The folder's own name stays the first part of the path once the path's names are applied.
bool LexicallyInside(const fs::path& folder, std::string_view path) {
  const fs::path joined = (folder / PathFromUtf8(path)).lexically_normal();
  const fs::path relative = joined.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

// What Save writes of a field: a tab, CR or LF as its percent form.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') out += "%09";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

std::string Describe(const ImageRecord& r) {
  return r.address + " | " + r.path + " | " + std::to_string(static_cast<int>(r.state)) + " | " +
         std::to_string(r.status) + " | " + std::to_string(r.size) + " | " + r.sha256 + " | " + r.reason;
}

std::vector<std::string> Described(const std::vector<ImageRecord>& records) {
  std::vector<std::string> lines;
  for (const ImageRecord& r : records) lines.push_back(Describe(r));
  return lines;
}

ImageManifest ReadFolder(const fs::path& folder) {
  ImageManifest manifest;
  std::string reason;
  fuzz::Check(manifest.Read(folder, reason), "a regular manifest could not be read: " + reason);
  return manifest;
}

ImageManifest ReadBytes(const fs::path& folder, std::string_view bytes) {
  fs::create_directories(folder);
  fuzz::Write(folder / PathFromUtf8(ImageManifestName), bytes);
  return ReadFolder(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path root = fuzz::FreshScratch();
  const std::string_view header = kHeaders[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kHeaders) - 1)];
  const std::size_t cutFrom = input.ConsumeIntegral<std::uint16_t>();
  const std::string bytes = std::string(header) + input.ConsumeRemainingBytesAsString();

  const fs::path folder = root / "images";
  const ImageManifest manifest = ReadBytes(folder, bytes);
  std::set<std::string> keys;
  for (const ImageRecord& record : manifest.records()) {
    const std::string shown = Describe(record);
    fuzz::Check(record.path.empty() || (StaysInside(record.path) && LexicallyInside(folder, record.path)),
                "a record's path leads out of the folder: " + shown);
    fuzz::Check(record.state != ImageState::Saved || !record.path.empty(), "a saved record has no path: " + shown);
    fuzz::Check(!record.address.empty() && record.status >= 0 && record.status <= 999, "a record out of range: " + shown);
    fuzz::Check(keys.insert(AddressKey(record.address)).second, "an address listed twice: " + shown);
    const ImageRecord* found = manifest.Find(record.address);
    fuzz::Check(found == &record, "Find does not give the record of its own address: " + shown);
  }

  // A run killed while it appended: the manifest cut anywhere reads as its whole lines.
  const std::size_t cut = bytes.empty() ? 0 : cutFrom % (bytes.size() + 1);
  const std::string_view cutBytes = std::string_view(bytes).substr(0, cut);
  const std::size_t lastLineEnd = cutBytes.rfind('\n');
  const std::string_view wholeLines = cutBytes.substr(0, lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1);
  if (wholeLines.size() != cutBytes.size()) {  // else nothing is cut off
    const ImageManifest ofCut = ReadBytes(root / "cut", cutBytes);
    const ImageManifest ofWholeLines = ReadBytes(root / "whole", wholeLines);
    fuzz::Check(Described(ofCut.records()) == Described(ofWholeLines.records()) && ofCut.layout() == ofWholeLines.layout(),
                "a half line at the end changed what the whole lines before it say");
  }

  // Saved and read again: the same records, each field as Save escapes it, and no file beside it.
  const fs::path again = root / "again";
  fs::create_directories(again);
  std::string reason;
  fuzz::Check(manifest.Save(again, reason), "the manifest could not be saved: " + reason);
  fuzz::Check(fuzz::Listing(again) == std::set<std::string>{std::string(ImageManifestName)}, "a save left another file");
  const bool flat = manifest.layout() == ImageLayout::Flat;
  fuzz::Check(fuzz::Read(again / PathFromUtf8(ImageManifestName)).starts_with(flat ? kFlatHeader : kHeader),
              "a saved manifest has not its layout's header");
  std::vector<std::string> expected;
  for (ImageRecord record : manifest.records()) {
    record.address = Escaped(record.address);
    record.sha256 = Escaped(record.sha256);
    record.reason = Escaped(record.reason);
    expected.push_back(Describe(record));
  }
  const ImageManifest readBack = ReadFolder(again);
  fuzz::Check(Described(readBack.records()) == expected, "what Save wrote reads back otherwise");
  fuzz::Check(readBack.layout() == (flat ? ImageLayout::Flat : ImageLayout::Mirrored), "the layout reads back otherwise");
  return 0;
}
