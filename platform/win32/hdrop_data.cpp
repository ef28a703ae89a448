// DragQueryFileW for the count, each path's length and each path.
#include "hdrop_data.h"

#include "wide_text.h"

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  if (drop == nullptr) return paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  paths.reserve(count);
  for (UINT i = 0; i < count; ++i) {
    // Long paths too: the buffer takes the length the drop reports.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    paths.push_back(Narrow(path));
  }
  return paths;
}
