// Helpers for core tests: a scratch directory that is also the current directory, and byte files.
#include "test_support.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  // A fresh name that no other test process holds: create_directory says whether it was free.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) throw std::runtime_error("cannot make a scratch folder in " + temp.string());
    path_ = temp / ("hakobinger-test-" + std::to_string(random() % 1000000000000ULL));
    if (std::filesystem::create_directory(path_)) break;
  }
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}
