// Every file the program opens, makes, renames or removes goes through the core's file layer: no other unit of
// the product's folders calls the standard library's or the system's file functions itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The calls that open, make or change a file or a folder. Reading what stands at a name
// (status, exists, a folder's listing) is free to all.
constexpr std::array<std::string_view, 17> kFileCalls = {
    "fstream", "fopen", "freopen", "_wfopen", "CreateFileW", "CreateFileA", "CreateDirectory", "MoveFileEx",
    "DeleteFile", "create_directory", "create_directories", "fs::remove", "filesystem::remove", "fs::rename",
    "filesystem::rename", "fs::copy", "filesystem::copy"};

// The file layer itself: the core's files and folders units and each system's half of them, and the
// interrupt handlers, which remove the temporary files with the one call a handler may make.
bool InFileLayer(const std::string& relative) {
  static const std::array<std::string_view, 10> kLayer = {
      "core/file_io.", "core/system_files.", "core/replacing_save.", "core/folders_inside.", "core/run_lock.",
      "core/temporary_files.", "core/posix/system_files.", "core/win32/system_files.",
      "core/posix/interrupt_cleanup.", "core/win32/interrupt_cleanup."};
  return std::any_of(kLayer.begin(), kLayer.end(), [&](std::string_view prefix) { return relative.starts_with(prefix); });
}

// The file calls a line of code makes, its comment left out.
std::vector<std::string> FileCallsIn(std::string_view line) {
  if (const std::size_t comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string> found;
  for (std::string_view call : kFileCalls) {
    if (line.find(call) != std::string_view::npos) found.emplace_back(call);
  }
  return found;
}

// The product's folders: every top folder with a CMakeLists.txt but the tests, benchmarks and tools.
std::vector<fs::path> ProductFolders(const fs::path& root) {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name == "tests" || name == "bench" || name == "tools" || name.starts_with("build")) continue;
    if (fs::exists(entry.path() / "CMakeLists.txt")) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

TEST(FileAccess, TheMatcherFindsEachCallAndSkipsComments) {
  struct Case {
    std::string_view line;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"  std::ofstream out(path, std::ios::binary);", {"fstream"}},
      {"  std::FILE* file = std::fopen(name.c_str(), \"rb\");", {"fopen"}},
      {"  std::filesystem::create_directories(folder, error);", {"create_directories"}},
      {"  fs::create_directory(folder);", {"create_directory"}},
      {"  if (fs::remove(it->path(), ignored)) ++removed;", {"fs::remove"}},
      {"  std::filesystem::rename(from, to, error);", {"filesystem::rename"}},
      {"  HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);", {"CreateFileW"}},
      {"  if (RemoveName(folder_.FileNamed(name))) ++count;", {}},
      {"  const std::error_code made = MakeFolders(options_.folder);", {}},
      {"  if (fs::exists(fs::symlink_status(path, ignored))) return;", {}},
      {"  Write(line);  // not through std::fstream: the file layer reports every failure", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FileCallsIn(c.line), c.calls) << c.line;
}

TEST(FileAccess, NoUnitOutsideTheFileLayerCallsTheFileFunctions) {
  const fs::path root = HAKOBINGER_SOURCE_DIR;
  const std::vector<fs::path> folders = ProductFolders(root);
  ASSERT_GE(folders.size(), 4u) << "no product folders under " << root;
  std::size_t units = 0;
  for (const fs::path& folder : folders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const std::string relative = entry.path().lexically_relative(root).generic_string();
      ++units;
      if (InFileLayer(relative)) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        for (const std::string& call : FileCallsIn(line)) {
          ADD_FAILURE() << relative << ":" << number << ": " << call
                        << " outside the core's file layer (file_io.h, replacing_save.h, folders_inside.h): " << line;
        }
      }
    }
  }
  EXPECT_GT(units, 100u);
}

}  // namespace
