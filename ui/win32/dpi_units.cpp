// Pixel arithmetic at a dpi, through the calls that know about per-monitor dpi where the system has them.
#include "dpi_units.h"

#include <cmath>

int FontHeightAt(double points, UINT dpi) {
  // MulDiv takes whole points only; the pages use quarter points (15.75, 9.75, 8.25).
  return -static_cast<int>(std::lround(points * dpi / 72.0));
}

UINT WindowDpi(HWND window) {
  if (window != nullptr) {
    const UINT dpi = GetDpiForWindow(window);
    if (dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi > 0 ? dpi : kDefaultDpi);
}

SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  RECT rect{0, 0, clientWidth, clientHeight};
  if (!AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return {rect.right - rect.left, rect.bottom - rect.top};
}
