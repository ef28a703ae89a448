// Points to pixels at a window's dpi, the one rule every Windows page is laid out by.
#pragma once

#include <windows.h>

// The dpi at which twips and points are laid out when no window tells its own.
inline constexpr int kDefaultDpi = 96;

// The height CreateFontW takes for a size in points: negative, so it is the character height.
int FontHeightAt(double points, UINT dpi);
// The window's dpi; the system's when the window cannot say.
UINT WindowDpi(HWND window);
// The outer size of a top-level window whose client area is the given pixel size.
SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);
