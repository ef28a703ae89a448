// Starts the wizard on its main menu; nothing else happens at start.
#include <QApplication>

#include "go_to_page.h"
#include "look.h"
#include "qt_platform.h"
#include "qt_shell.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  QtPlatform platform;
  SetCurrentPlatform(platform);
  QtShell shell;
  SetCurrentShell(shell);
  GoToPage(nullptr, PageId::Form1);
  const int status = application.exec();
  // The pages go before the application that drew them.
  shell.DestroyPages();
  return status;
}
