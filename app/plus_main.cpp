// Starts ハコビンガー＋, the second window, on its download page.
#include <QApplication>

#include "go_to_page.h"
#include "interrupt_cleanup.h"
#include "look.h"
#include "plus_pages.h"
#include "program_icon.h"
#include "program_identity.h"
#include "qt_platform.h"
#include "qt_shell.h"
#include "qt_translations.h"

int main(int argc, char* argv[]) {
  // A logout during a merge or a download leaves no temporary file, as with the command-line tool.
  RemoveTemporaryFileOnInterrupt();
  FailWritesPastFileSizeLimit();
  QApplication application(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QString::fromUtf8(PlusDesktopId));
  InstallFontSubstitutions();
  InstallQtTranslations();
  QtPlatform platform;
  SetCurrentPlatform(platform);
  QtShell shell(kPlusCatalogue);
  SetCurrentShell(shell);
  GoToPage(nullptr, PageId::PlusDownload);
  const int status = application.exec();
  // The pages, and the jobs they wait for, go before the application that drew them.
  shell.DestroyPages();
  return status;
}
