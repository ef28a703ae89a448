// What both Qt programs do from start to end; each gives its desktop ID, its pages and the first of them.
#pragma once

#include <QApplication>

#include <string_view>

#include "go_to_page.h"
#include "interrupt_cleanup.h"
#include "look.h"
#include "program_icon.h"
#include "qt_platform.h"
#include "qt_shell.h"
#include "qt_translations.h"

inline int RunQtProgram(int& argc, char* argv[], std::string_view desktopId, PageCatalogue catalogue, PageId first) {
  // A session's logout during a merge, an export or a download leaves no temporary file, as with the
  // command-line tool.
  RemoveTemporaryFileOnInterrupt();
  FailWritesPastFileSizeLimit();
  QApplication application(argc, argv);
  // Every window and message box shows the icon; the desktop matches the windows to the menu entry by its ID.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId.data(), static_cast<qsizetype>(desktopId.size())));
  InstallFontSubstitutions();
  InstallQtTranslations();
  QtPlatform platform;
  SetCurrentPlatform(platform);
  QtShell shell(catalogue);
  SetCurrentShell(shell);
  GoToPage(nullptr, first);
  const int status = application.exec();
  // The pages, and the jobs they wait for, go before the application that drew them.
  shell.DestroyPages();
  return status;
}
