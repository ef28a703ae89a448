// Scratch folders for one test, one of them also the current directory, and whole files written and read as bytes.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

// A new folder in the temporary directory, named PREFIX and a random number, that no other test process
// holds; throws when it cannot make one.
std::filesystem::path MakeFreshFolder(std::string_view prefix);

// A fresh temporary folder, removed on destruction; the current directory stays where it is.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A fresh temporary folder that is the current directory until destruction, which changes back and removes it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
  std::filesystem::path previous_;
};

// Writes the bytes as they are, making the folders on the way; throws when it cannot.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// The whole file; throws when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// The same for names in UTF-8, as the core takes them: on Windows a narrow path is not UTF-8.
void WriteBytes(const std::string& utf8Name, std::string_view bytes);
void WriteBytes(const char* utf8Name, std::string_view bytes);
std::string ReadBytes(const std::string& utf8Name);
std::string ReadBytes(const char* utf8Name);
void WriteBytes(std::string_view utf8Name, std::string_view bytes);
std::string ReadBytes(std::string_view utf8Name);

// The names (UTF-8) in the current directory: a file left behind, a temporary one say, shows here.
std::set<std::string> NamesInCurrentDirectory();
