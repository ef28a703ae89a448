// One temporary directory per fuzzing process, made the current directory, emptied before every input.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path& ScratchRoot() {
  // Never destroyed, so that the removal at exit, which runs after static destructors, still knows it.
  static const std::filesystem::path* const root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hakobinger-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const auto* made = new std::filesystem::path(pattern);
    std::filesystem::current_path(*made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
      std::filesystem::remove_all(ScratchRoot(), ignored);
    });
    return made;
  }();
  return *root;
}

// The scratch directory, empty and current.
inline const std::filesystem::path& FreshScratch() {
  const std::filesystem::path& root = ScratchRoot();
  for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove_all(entry.path());
  std::filesystem::current_path(root);
  return root;
}

inline void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<unreadable>";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names directly in a folder.
inline std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

// A finding: says what differs, then aborts so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "\nFUZZ FINDING: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool ok, std::string_view what) {
  if (!ok) Fail(what);
}

}  // namespace fuzz
