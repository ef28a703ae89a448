// The merge benchmark's generated blog, merged once, in a temporary current directory.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "generated_blog.h"
#include "settings.h"

// HAKOBINGER_BENCH_PAGES sets the blog's size (default 5000 pages of about 20 KB, as the merge
// benchmark's). The directory is removed at exit.
class MergedBlog {
 public:
  static MergedBlog& Get() {
    static MergedBlog blog;
    return blog;
  }
  const std::filesystem::path& dir() const { return dir_; }

  ~MergedBlog() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  MergedBlog() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hakobinger-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    const char* pages = std::getenv("HAKOBINGER_BENCH_PAGES");
    const std::vector<std::string> paths = GenerateBlog(dir_, pages ? std::stoul(pages) : 5000);
    std::filesystem::current_path(dir_);  // the merge and the export work in the current directory
    ArchivePageList list;
    list.AddDroppedPaths(paths);
    if (MergeArchivePages(list, SourceBaseUrl).outcome != MergeOutcome::Merged) throw std::runtime_error("merge failed");
  }

  std::filesystem::path previous_, dir_;
};
