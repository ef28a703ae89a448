// The manifest of a folder of downloaded images: which address is which file, in what state, with its size and SHA-256.
#include "image_manifest.h"

#include "file_io.h"
#include "mirror_path.h"
#include "replacing_save.h"
#include "text_toolkit.h"

namespace {

// Keeps the record of a folder's images both in memory and as a tab-separated file. Read replays
// the file's lines through Put, so the last line of an address wins; ImageManifestAppender adds
// lines to the file alone, without touching the memory; Save writes the file anew with one line
// per address. records_ holds the order and byKey_ maps an AddressKey to an index in it, so the
// two must change together. The file's first line carries the folder's layout.
constexpr std::string_view kHeader = "# hakobinger-cli images: address\tpath\tstate\tstatus\tsize\tsha256\treason\n";
// A flat folder's first line: the same columns, the path being a file name alone.
constexpr std::string_view kFlatHeader = "# hakobinger-cli images --flat: address\tpath\tstate\tstatus\tsize\tsha256\treason\n";

// "%" itself is not escaped, so a second pass changes nothing. Put and Find rely on that: an
// address read back already escaped and the raw one from a caller come to the same text.
std::string Field(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') out += "%09";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

std::string_view StateWord(ImageState state) {
  switch (state) {
    case ImageState::Saved: return "saved";
    case ImageState::Missing: return "missing";
    case ImageState::Failed: return "failed";
  }
  return "failed";
}

// Nineteen digits reach at most 9999999999999999999, below 2^64 (about 1.8 * 10^19), so nothing
// that passes the length check can overflow.
std::optional<std::uint64_t> Number(std::string_view text) {
  if (text.size() > 19) return std::nullopt;
  return DecimalNumber(text);
}

std::optional<ImageRecord> ParseLine(std::string_view line) {
  std::vector<std::string_view> fields;
  // Empty fields are kept, since a missing image has no path or hash: its line still splits into
  // seven fields at its six tabs.
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() != 7) return std::nullopt;
  ImageRecord record;
  record.address = fields[0];
  record.path = fields[1];
  if (fields[2] == "saved") record.state = ImageState::Saved;
  else if (fields[2] == "missing") record.state = ImageState::Missing;
  else if (fields[2] == "failed") record.state = ImageState::Failed;
  else return std::nullopt;
  const auto status = Number(fields[3]);
  const auto size = Number(fields[4]);
  // The status is held to 999 before the cast below, so it always fits an int.
  if (!status || *status > 999 || !size || record.address.empty()) return std::nullopt;
  record.status = static_cast<int>(*status);
  record.size = *size;
  record.sha256 = fields[5];
  record.reason = fields[6];
  // A manifest is only text in a folder: a path in it that could lead out of the folder is not believed.
  if (!record.path.empty() && !IsPathInsideFolder(record.path)) return std::nullopt;
  // A saved record without a path would name no file; missing and failed ones may leave it empty.
  if (record.state == ImageState::Saved && record.path.empty()) return std::nullopt;
  return record;
}

}  // namespace

// Checks name by name: "a/b.jpg" passes, while "a/../b.jpg", "a//b.jpg" and "a/" fail, the last
// because an empty name follows its slash.
bool IsPathInsideFolder(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string ImageRecordLine(const ImageRecord& record) {
  return Field(record.address) + "\t" + Field(record.path) + "\t" + std::string(StateWord(record.state)) + "\t" +
         std::to_string(record.status) + "\t" + std::to_string(record.size) + "\t" + Field(record.sha256) + "\t" +
         Field(record.reason) + "\n";
}

bool ImageManifest::Read(const std::filesystem::path& folder, std::string& reason) {
  records_.clear();
  byKey_.clear();
  layout_.reset();
  const std::filesystem::path path = folder / PathFromUtf8(ImageManifestName);
  std::error_code ignored;
  // symlink_status looks at the link itself, so a link to nothing still counts as present and goes
  // on to the open below, instead of reading as an empty folder.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return true;
  InputFile file;
  // A link in the manifest's place could lead the record, and what is written after it, anywhere.
  if (!file.OpenRegularFileNoLink(path)) {
    reason = SystemReason(file.error());
    return false;
  }
  std::string text, pending;
  char block[64 * 1024];
  for (;;) {
    const std::ptrdiff_t got = file.Read(block, sizeof block);
    if (got < 0) {
      reason = SystemReason(file.error());
      return false;
    }
    if (got == 0) break;
    pending.append(block, static_cast<std::size_t>(got));
    std::size_t start = 0;
    // A line may straddle two blocks: whole lines are taken from pending and the rest waits for
    // the next block. What still has no LF at the end of the file is never parsed.
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line = std::string_view(pending).substr(start, end - start);
      // Only the first whole line decides, compared without its LF; anything but the flat header
      // means Mirrored.
      if (!layout_) layout_ = line == kFlatHeader.substr(0, kFlatHeader.size() - 1) ? ImageLayout::Flat : ImageLayout::Mirrored;
      if (line.empty() || line.front() == '#') continue;
      if (std::optional<ImageRecord> record = ParseLine(line)) Put(std::move(*record));
    }
    pending.erase(0, start);
  }
  return true;
}

// The pointer goes into records_, so the next Put or Read may leave it dangling.
const ImageRecord* ImageManifest::Find(std::string_view address) const {
  const auto found = byKey_.find(AddressKey(Field(address)));
  return found == byKey_.end() ? nullptr : &records_[found->second];
}

void ImageManifest::Put(ImageRecord record) {
  record.address = Field(record.address);
  // The index offered is the one push_back is about to fill. For a known key emplace changes
  // nothing, and the record is replaced in its old place, which keeps the order of first sight.
  const auto [at, added] = byKey_.emplace(AddressKey(record.address), records_.size());
  if (added) records_.push_back(std::move(record));
  else records_[at->second] = std::move(record);
}

bool ImageManifest::Save(const std::filesystem::path& folder, std::string& reason) const {
  ReplacingSave save(folder / PathFromUtf8(ImageManifestName));
  // After one failed write the later ones are skipped and Commit is not reached. A layout never
  // set gets the mirrored header.
  bool written = save.Open() && save.output().Write(layout_ == ImageLayout::Flat ? kFlatHeader : kHeader);
  for (const ImageRecord& record : records_) written = written && save.output().Write(ImageRecordLine(record));
  if (written && save.Commit()) return true;
  reason = save.Reason();
  return false;
}

bool ImageManifestAppender::Open(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / PathFromUtf8(ImageManifestName);
  std::error_code ignored;
  // Asked before the open, which may create the file. The header written here is the mirrored one,
  // so a flat folder needs its manifest saved with SetLayout before the appender opens it.
  const bool fresh = !std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
  return out_.OpenAppendingNoLink(path) && (!fresh || out_.Write(kHeader));
}

bool ImageManifestAppender::Append(const ImageRecord& record) { return out_.Write(ImageRecordLine(record)); }
