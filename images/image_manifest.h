// The manifest of a folder of downloaded images: which address is which file, in what state, with its size and SHA-256.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "file_io.h"

// In the folder itself, beside the files it lists.
inline constexpr std::string_view ImageManifestName = "hakobinger-images.tsv";

enum class ImageState { Saved, Missing, Failed };

// How a folder holds its images, chosen by its first run and kept: below folders as on the
// source (BLOGID/file/image/x.jpg), or every file directly in the folder, ready to upload.
enum class ImageLayout { Mirrored, Flat };

struct ImageRecord {
  std::string address;  // as the import file has it, made absolute
  std::string path;     // below the folder, "/" between names (MirrorPaths)
  ImageState state = ImageState::Failed;
  int status = 0;       // the last HTTP status, 0 when none came
  std::uint64_t size = 0;
  std::string sha256;   // of a saved file
  std::string reason;   // why it is missing or failed
};

// One line of the manifest, LF included: address, path, state, status, size, SHA-256 and reason,
// separated by tabs (a tab, CR or LF inside a field is written as %09, %0D, %0A).
std::string ImageRecordLine(const ImageRecord& record);

class ImageManifest {
 public:
  // Reads folder's manifest; a folder without one reads as empty. A last line without its LF (the
  // run was killed while writing it) and any line whose path could leave the folder are passed
  // over. False with reason set when the file is there but cannot be read.
  bool Read(const std::filesystem::path& folder, std::string& reason);

  // The latest record of the address (http and https of one address are one), or nullptr.
  const ImageRecord* Find(std::string_view address) const;
  // Adds or replaces the address's record.
  void Put(ImageRecord record);
  // Every record, each address once, in the order first put.
  const std::vector<ImageRecord>& records() const { return records_; }

  // The folder's layout as its manifest's first line says; nullopt for a folder without one.
  std::optional<ImageLayout> layout() const { return layout_; }
  void SetLayout(ImageLayout layout) { layout_ = layout; }

  // Writes the whole manifest anew (temporary name, then rename). False with reason set.
  bool Save(const std::filesystem::path& folder, std::string& reason) const;

 private:
  std::vector<ImageRecord> records_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::optional<ImageLayout> layout_;
};

// Appends records to a manifest as they come, each with one write, so that a run stopped at
// any moment leaves every record before it whole.
class ImageManifestAppender {
 public:
  // Opens folder's manifest for appending, never through a link; a new one gets its header first.
  // False with error() set.
  bool Open(const std::filesystem::path& folder);
  // False with error() set: the record may be missing, never cut into the next one's line.
  bool Append(const ImageRecord& record);
  // Before the manifest is saved whole: Windows renames nothing over a file still open.
  bool Close() { return out_.Close(); }
  int error() const { return out_.error(); }

 private:
  OutputFile out_{0};  // unbuffered: each Write is one write to the file
};

// True when path is a relative path of names below a folder: no empty, "." or ".." name, no "\"
// or ":", no control character, not absolute.
bool IsPathInsideFolder(std::string_view path);
