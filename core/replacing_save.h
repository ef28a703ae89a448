// ReplacingSave: a file written whole under a temporary name beside it and renamed over it, or not changed at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "file_io.h"
#include "temporary_files.h"

// True when a file name (no folder) has the form of a save's temporary file, "TARGET.tmp-HEX-HEX":
// what a killed run leaves behind, for a run that clears a folder of them.
bool IsReplacingSaveTemporaryName(std::string_view name);

class ReplacingSave {
 public:
  // bufferSize: how much the output collects before it writes (writes at least as large go straight through).
  explicit ReplacingSave(std::filesystem::path target, std::size_t bufferSize = 256 * 1024);
  ReplacingSave(const ReplacingSave&) = delete;
  ReplacingSave& operator=(const ReplacingSave&) = delete;
  // A save that was not committed removes its temporary file: the target stays as it was.
  ~ReplacingSave();

  // Creates a fresh temporary file beside the target, exclusively and under a name no one can
  // guess (a link planted beforehand is never written through). A folder in the target's place fails
  // at once with kErrorIsFolder, before anything is written.
  bool Open();
  OutputFile& output() { return output_; }
  // Renames to target instead, from the next Commit on; false, with the same check as Open's,
  // when a folder stands there.
  bool Retarget(std::filesystem::path target);
  // Closes the temporary file (output().Close() may have closed it already) and renames it over
  // the target, which is replaced in one step. The one place where a save's rename happens.
  bool Commit();
  // Why Open, a write or Commit failed, in the system's words.
  std::string Reason() const;

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporaryPath() const { return temporary_; }

 private:

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  OutputFile output_;
  int error_ = 0;            // of Open's own checks
  std::string renameReason_;
  bool created_ = false;
  bool committed_ = false;
  // Announced from before the file is created until it is renamed or removed, so that an
  // interrupt handler removes it (ForEachTemporaryFileInProgress).
  TemporaryFileNotice notice_;
};
