// A scratch folder with a Japanese name that is the current directory for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class ScratchCurrentFolder {
 public:
  ScratchCurrentFolder();
  ScratchCurrentFolder(const ScratchCurrentFolder&) = delete;
  ScratchCurrentFolder& operator=(const ScratchCurrentFolder&) = delete;
  ~ScratchCurrentFolder();

  bool valid() const { return !root_.empty(); }
  // Writes the bytes to the relative path (UTF-8, "/" between folders), making its folders.
  bool Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  // The full Windows path of a relative one, as a drop from Explorer carries it.
  std::wstring Path(std::string_view relative) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};
