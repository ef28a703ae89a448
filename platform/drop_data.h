// What a drop of files delivers to a page: the file-list format and the dropped paths.
#pragma once

#include <string>

class DropData {
 public:
  // The system's format number of a list of dropped files (CF_HDROP).
  static constexpr int FileListFormat = 15;

  virtual ~DropData() = default;
  virtual bool HasFormat(int format) const = 0;
  virtual int FileCount() const = 0;
  // The full path of dropped file i, 1 to FileCount, in the system's native form, UTF-8; empty
  // outside that range.
  virtual std::string FileAt(int i) const = 0;
};
