// A top-level Windows page: a caption with no control box, a fixed client size in twips, its controls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

class PageEvents;
class PageFonts;
struct Control;
struct PageTable;

class PageWindow {
 public:
  // Makes the window from the page's table, hidden, at the system's default place; events go to the sink.
  // The table outlives the window.
  PageWindow(HINSTANCE module, const PageTable& table, PageFonts& fonts, PageEvents& events);
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;
  ~PageWindow();

  HWND Handle() const { return window_; }
  // The control with this name and element (-1 for a single control), or null.
  HWND ControlWindow(std::string_view name, int index = -1) const;
  // Every window of that name: one, or the elements of an option group in element order.
  std::vector<HWND> ControlWindows(std::string_view name) const;
  UINT Dpi() const { return dpi_; }

  // Shows and activates the page; the first time, the control first in the focus order takes the focus.
  void Show();
  void Hide();

  static const wchar_t* ClassName();

 private:
  struct Made {
    const Control* row = nullptr;  // the table's row, which outlives the window
    HWND window = nullptr;
    int id = 0;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclass,
                                        DWORD_PTR data);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeControls();
  void Layout();
  void DrawLabel(const Made& made, const DRAWITEMSTRUCT& item) const;
  const Made* ById(int id) const;
  const Made* ByWindow(HWND window) const;

  HINSTANCE module_;
  std::wstring title_;
  const PageTable& table_;
  PageFonts& fonts_;
  PageEvents& events_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::vector<Made> controls_;
  std::vector<HBITMAP> pictures_;
  HWND lastFocus_ = nullptr;
  bool shownBefore_ = false;
};
