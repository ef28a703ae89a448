// A drop's folders opened up: each dropped folder stands for the article pages (files named "0") below it.
#include "dropped_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "file_io.h"
#include "system_files.h"

namespace {

// The downloader saves every article page under this name, in a folder of its own.
constexpr char kPageName[] = "0";

// The pages below the folder in the order of their paths, then each folder on the way that could not
// be read: listed, it makes the merge name it rather than leave its pages out unseen.
void AddPagesBelow(const std::string& top, std::vector<std::string>& paths) {
  std::vector<std::string> pages;
  std::vector<std::string> unreadable;
  std::vector<std::filesystem::path> folders{PathFromUtf8(top)};
  for (bool atTop = true; !folders.empty(); atTop = false) {
    const std::filesystem::path folder = std::move(folders.back());
    folders.pop_back();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
      if (system_files::IsLink(*entry)) continue;
      std::error_code typeError;
      if (entry->is_directory(typeError)) {
        folders.push_back(entry->path());
      } else if (entry->path().filename() == kPageName && entry->is_regular_file(typeError)) {
        pages.push_back(PathToUtf8(entry->path()));
      }
    }
    // The dropped folder as it was dropped: today's entry for it.
    if (error) unreadable.push_back(atTop ? top : PathToUtf8(folder));
  }
  std::sort(pages.begin(), pages.end());
  paths.insert(paths.end(), std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
  paths.insert(paths.end(), std::make_move_iterator(unreadable.begin()), std::make_move_iterator(unreadable.end()));
}

}  // namespace

std::vector<std::string> PathsWithFolderPages(std::span<const std::string> paths) {
  std::vector<std::string> result;
  result.reserve(paths.size());
  for (const std::string& path : paths) {
    std::error_code error;
    if (std::filesystem::is_directory(PathFromUtf8(path), error)) {
      AddPagesBelow(path, result);
    } else {
      result.push_back(path);
    }
  }
  return result;
}
