// Starts the Windows ハコビンガー＋ on its download page.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "go_to_page.h"
#include "plus_pages.h"
#include "win32_platform.h"
#include "win32_shell.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // The progress bars are common controls of their own class.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  Win32Shell shell(instance, kPlusCatalogue);
  Win32Platform platform([&shell] { return shell.VisibleWindow(); });
  SetCurrentPlatform(platform);
  SetCurrentShell(shell);
  GoToPage(nullptr, PageId::PlusDownload);
  if (shell.VisibleWindow() == nullptr) return 1;
  const int status = RunMessageLoop();
  // The pages wait for their jobs before the program ends.
  shell.DestroyPages();
  return status;
}
