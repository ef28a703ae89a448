// What a WM_DROPFILES delivers: the paths of its HDROP, read once while the drop is valid.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "drop_data.h"

// The UTF-8 paths of the drop, in the drop's order.
std::vector<std::string> DroppedPaths(HDROP drop);

// An HDROP is the file-list format itself, so every drop that reaches a page has it.
class HdropData final : public DropData {
 public:
  explicit HdropData(HDROP drop) : paths_(DroppedPaths(drop)) {}

  bool HasFormat(int format) const override { return format == FileListFormat; }
  int FileCount() const override { return static_cast<int>(paths_.size()); }
  std::string FileAt(int i) const override {
    if (i < 1 || i > FileCount()) return {};
    return paths_[static_cast<std::size_t>(i - 1)];
  }

 private:
  std::vector<std::string> paths_;
};
