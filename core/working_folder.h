// WorkingFolder: the folder the merge and the export keep their files in; the process's current directory unless told.
#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

class WorkingFolder {
 public:
  // The process's current directory as it is at this moment: where the two files go unless a
  // caller names another folder.
  static WorkingFolder Current();
  // A folder named by the caller; a relative one is taken from the current directory now, so
  // the paths reported later are full ones.
  explicit WorkingFolder(const std::filesystem::path& folder);

  const std::filesystem::path& path() const { return folder_; }
  // The file of that name (UTF-8) in the folder.
  std::filesystem::path FileNamed(std::string_view utf8Name) const;
  // A path as a process started in the folder would open it: a relative one is taken from the folder.
  std::filesystem::path Resolve(const std::filesystem::path& path) const;
  // 0 when a folder stands at the path; else the system's code that says why files cannot go
  // there (none there, a file in its place, no access), for SystemReason.
  int Check() const;

 private:
  // No default constructor, so that `{}` never stands for a folder in an overloaded call.
  struct AsIs {};
  WorkingFolder(AsIs, std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Empty only when the system could not tell the current directory (it was removed): names are
  // then left relative, for the system to resolve as it can.
  std::filesystem::path folder_;
};
