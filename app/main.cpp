// Starts the wizard on its main menu; nothing else happens at start.
#include <QApplication>

#include "go_to_page.h"
#include "interrupt_cleanup.h"
#include "look.h"
#include "program_icon.h"
#include "program_identity.h"
#include "qt_platform.h"
#include "qt_shell.h"
#include "qt_translations.h"

int main(int argc, char* argv[]) {
  // A session's logout during a merge or an export leaves no temporary file, as with the command-line tool.
  RemoveTemporaryFileOnInterrupt();
  FailWritesPastFileSizeLimit();
  QApplication application(argc, argv);
  // Every window and message box shows the icon; the desktop matches the windows to the menu entry by its ID.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopId));
  InstallFontSubstitutions();
  InstallQtTranslations();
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
