// WorkingFolder: the folder taken as given or from the current directory, and its one check before anything is written.
#include "working_folder.h"

#include "file_io.h"
#include "system_files.h"

WorkingFolder WorkingFolder::Current() {
  std::error_code ignored;
  return WorkingFolder(AsIs{}, std::filesystem::current_path(ignored));
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder) : folder_(folder) {
  std::error_code failed;
  std::filesystem::path full = std::filesystem::absolute(folder, failed);
  if (!failed) folder_ = std::move(full);
}

std::filesystem::path WorkingFolder::FileNamed(std::string_view utf8Name) const { return folder_ / PathFromUtf8(utf8Name); }

std::filesystem::path WorkingFolder::Resolve(const std::filesystem::path& path) const { return folder_ / path; }

int WorkingFolder::Check() const { return folder_.empty() ? 0 : system_files::FolderError(folder_); }
