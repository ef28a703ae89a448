// ReplacingSave: a file written whole under a temporary name beside it and renamed over it, or not changed at all.
#pragma once

#include <filesystem>
#include <string>

#include "file_io.h"

class ReplacingSave {
 public:
  explicit ReplacingSave(std::filesystem::path target);
  ReplacingSave(const ReplacingSave&) = delete;
  ReplacingSave& operator=(const ReplacingSave&) = delete;
  // A save that was not committed removes its temporary file: the target stays as it was.
  ~ReplacingSave();

  // Creates a fresh temporary file beside the target. A folder in the target's place fails
  // at once with kErrorIsFolder, before anything is written.
  bool Open();
  OutputFile& output() { return output_; }
  // Closes the temporary file and renames it over the target, which is replaced in one step.
  bool Commit();
  // Why Open, a write or Commit failed, in the system's words.
  std::string Reason() const;

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporaryPath() const { return temporary_; }

 private:
  void Announce();
  void Withdraw();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  OutputFile output_;
  int error_ = 0;            // of Open's own checks
  std::string renameReason_;
  bool created_ = false;
  bool committed_ = false;
  bool announced_ = false;
  const std::filesystem::path::value_type* announcedBefore_ = nullptr;
};

// For an interrupt handler: the native path of the temporary file that a save is writing now,
// or null. The read is lock-free, so a signal handler may make it, remove the file and end.
const std::filesystem::path::value_type* TemporaryFileInProgress() noexcept;
