// What a Windows page reports to the code that drives it.
#pragma once

#include <string_view>

#include <shellapi.h>

class PageEvents {
 public:
  virtual ~PageEvents() = default;
  // A button was pressed (a click, the space bar or BM_CLICK).
  virtual void Clicked(std::string_view control) = 0;
  // Files were dropped on a list; the drop is valid for this call only.
  virtual void FilesDropped(std::string_view control, HDROP drop) = 0;
  // A close that got past the missing close box (Alt+F4, the task bar).
  virtual void CloseRequested() = 0;
};
