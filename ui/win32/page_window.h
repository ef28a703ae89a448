// A top-level Windows page: a caption with no control box, a fixed client size in twips, its controls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "native_control.h"

class PageEvents;
class PageFonts;

struct PageWindowSpec {
  std::wstring title;  // "Form1" ...
  int clientWidthTwips = 0;
  int clientHeightTwips = 0;
  std::vector<NativeControl> controls;
};

class PageWindow {
 public:
  // Makes the window hidden, at the system's default place; events go to the given sink.
  PageWindow(HINSTANCE module, PageWindowSpec spec, PageFonts& fonts, PageEvents& events);
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;
  ~PageWindow();

  HWND Handle() const { return window_; }
  // The control with this name, or null.
  HWND Control(std::string_view name) const;
  const NativeControl* Spec(std::string_view name) const;
  UINT Dpi() const { return dpi_; }

  // Shows and activates the page; the first time, the control first in the focus order takes the focus.
  void Show();
  void Hide();

  static const wchar_t* ClassName();

 private:
  struct Made {
    NativeControl spec;
    HWND window = nullptr;
    int id = 0;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclass,
                                        DWORD_PTR data);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeControls();
  void Layout();
  const Made* ById(int id) const;
  const Made* ByWindow(HWND window) const;

  HINSTANCE module_;
  PageWindowSpec spec_;
  PageFonts& fonts_;
  PageEvents& events_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::vector<Made> controls_;
  std::vector<HBITMAP> pictures_;
  HWND lastFocus_ = nullptr;
  bool shownBefore_ = false;
};
