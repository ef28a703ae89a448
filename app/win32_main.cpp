// Starts the Windows wizard on its main menu; nothing else happens at start.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "go_to_page.h"
#include "win32_platform.h"
#include "win32_shell.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The pictures are decoded through COM, and ShellExecuteA may hand the address to a COM handler.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  Win32Shell shell(instance);
  Win32Platform platform([&shell] { return shell.VisibleWindow(); });
  SetCurrentPlatform(platform);
  SetCurrentShell(shell);
  GoToPage(nullptr, PageId::Form1);
  // With no desktop to open a window on, the program would wait unseen for a click that cannot come.
  if (shell.VisibleWindow() == nullptr) return 1;
  return RunMessageLoop();
}
