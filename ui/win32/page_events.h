// What a Windows page reports to the code that drives it.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string_view>

class PageEvents {
 public:
  virtual ~PageEvents() = default;
  // A button or option button was pressed (a click, the space bar or BM_CLICK); index is the element of
  // an option group, else -1.
  virtual void Clicked(std::string_view control, int index) = 0;
  // Files were dropped on a list that accepts them; the drop is valid for this call only.
  virtual void FilesDropped(std::string_view control, HDROP drop) = 0;
  // The Delete key was pressed on such a list.
  virtual void DeleteKeyPressed(std::string_view control) = 0;
  // The page's timer ran out once more.
  virtual void Ticked() = 0;
  // A close that got past the missing close box (Alt+F4, the task bar).
  virtual void CloseRequested() = 0;
};
