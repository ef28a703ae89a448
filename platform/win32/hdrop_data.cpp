// DragQueryFileW for the count, each path's length and each path.
#include "hdrop_data.h"

#include <shlobj.h>

#include "windows_text.h"

namespace {
// A block whose list ends at once carries no file; some DragQueryFileW count one from it all the same.
bool CarriesNoFiles(HDROP drop) {
  const SIZE_T size = GlobalSize(drop);
  const auto* block = static_cast<const DROPFILES*>(GlobalLock(drop));
  if (block == nullptr) return false;
  bool none = block->pFiles + sizeof(wchar_t) > size;
  if (!none) {
    const char* names = reinterpret_cast<const char*>(block) + block->pFiles;
    none = block->fWide ? *reinterpret_cast<const wchar_t*>(names) == L'\0' : *names == '\0';
  }
  GlobalUnlock(drop);
  return none;
}
}  // namespace

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  if (drop == nullptr || CarriesNoFiles(drop)) return paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  paths.reserve(count);
  for (UINT i = 0; i < count; ++i) {
    // Long paths too: the buffer takes the length the drop reports.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    // An empty name is no file: a drop block that ends at once carries none.
    if (!path.empty()) paths.push_back(Utf8FromWide(path));
  }
  return paths;
}
