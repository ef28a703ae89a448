// Makes the folder below the system's temporary folder and moves the current directory into it.
#include "scratch_current_folder.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace {
// Sets up a uniquely named current directory for a test and undoes it on destruction. The
// constructor fills root_ only after each step has worked, so an empty root_ means failure and
// valid() has to be asked before the folder is used. The other methods resolve their UTF-8 names
// against root_, not against the current directory.
std::filesystem::path FromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}
}  // namespace

ScratchCurrentFolder::ScratchCurrentFolder() {
  std::error_code error;
  previous_ = std::filesystem::current_path(error);
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  // The process ID keeps test programs running side by side apart, the tick count the folders of
  // one process.
  const std::wstring unique = L"ハコビンガー試験-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64());
  std::filesystem::path root = base / unique;
  // False without an error means that the folder was there already. It is not taken over, so the
  // destructor cannot delete it.
  if (!std::filesystem::create_directories(root, error) || error) return;
  std::filesystem::current_path(root, error);
  if (error) return;
  root_ = root;
}

ScratchCurrentFolder::~ScratchCurrentFolder() {
  std::error_code error;
  // The current directory has to move out first: Windows does not remove a folder that a process
  // is standing in.
  if (!previous_.empty()) std::filesystem::current_path(previous_, error);
  if (!root_.empty()) std::filesystem::remove_all(root_, error);
}

bool ScratchCurrentFolder::Write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path path = root_ / FromUtf8(relative);
  std::error_code error;
  // The error is not looked at here, since a missing folder makes the open below fail and Write
  // return false.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ScratchCurrentFolder::Read(std::string_view relative) const {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(root_ / FromUtf8(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ScratchCurrentFolder::Exists(std::string_view relative) const {
  std::error_code error;
  return std::filesystem::exists(root_ / FromUtf8(relative), error);
}

std::wstring ScratchCurrentFolder::Path(std::string_view relative) const {
  return (root_ / FromUtf8(relative)).make_preferred().wstring();
}
