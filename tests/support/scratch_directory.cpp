// Scratch folders made fresh in the temporary directory and removed again; whole files as bytes.
#include "scratch_directory.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>


// Makes throwaway folders for tests and reads and writes whole files in binary mode. Both scratch
// classes get their folder from MakeFreshFolder; ScratchDirectory does so through a ScratchFolder
// member and also moves the process's current directory. The functions that take narrow names turn
// them into paths through FromUtf8 and forward to the path versions, which do the work and throw
// on failure.
std::filesystem::path MakeFreshFolder(std::string_view prefix) {
  // create_directory says whether the name was free.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = temp / (std::string(prefix) + std::to_string(random() % 1000000000000ULL));
    // Testing and creating are one step, so two processes that draw the same number cannot both
    // get the folder. The loser sees false and draws again.
    if (std::filesystem::create_directory(path)) return path;
  }
  throw std::runtime_error("cannot make a scratch folder in " + temp.string());
}

ScratchFolder::ScratchFolder() : path_(MakeFreshFolder("hakobinger-test-")) {}

ScratchFolder::~ScratchFolder() {
  // With an error code a failed removal is dropped; an exception leaving a destructor would end
  // the whole test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// folder_ is declared before previous_, so the new folder already exists here, and the old
// directory is noted before the body leaves it.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder_.path());
}

// The folder is removed after this body: the current directory has left it by then.
ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // A bare name such as "a.txt" has no parent and needs no folder made.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {
// A path built from char8_t is read as UTF-8 on each platform, whatever the narrow encoding is.
std::filesystem::path FromUtf8(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }
}  // namespace

// Without overloads for each text type, a literal could convert equally well to a path or a
// string_view and the call would be ambiguous.
void WriteBytes(const std::string& utf8Name, std::string_view bytes) { WriteBytes(FromUtf8(utf8Name), bytes); }
void WriteBytes(const char* utf8Name, std::string_view bytes) { WriteBytes(FromUtf8(utf8Name), bytes); }
std::string ReadBytes(const std::string& utf8Name) { return ReadBytes(FromUtf8(utf8Name)); }
std::string ReadBytes(const char* utf8Name) { return ReadBytes(FromUtf8(utf8Name)); }
void WriteBytes(std::string_view utf8Name, std::string_view bytes) { WriteBytes(FromUtf8(utf8Name), bytes); }
std::string ReadBytes(std::string_view utf8Name) { return ReadBytes(FromUtf8(utf8Name)); }

std::set<std::string> NamesInCurrentDirectory() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}
