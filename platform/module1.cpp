// ShellExecuteA on Windows, the desktop's default handler through Qt elsewhere.
#include "module1.h"

#include <QWidget>

#ifdef _WIN32
#include <QByteArray>

// Declared here rather than through <windows.h>, which would drag its macros into the pages.
extern "C" __declspec(dllimport) void* __stdcall ShellExecuteA(void* window, const char* operation, const char* file,
                                                              const char* parameters, const char* directory,
                                                              int showCommand);

namespace {
constexpr int kShowNormal = 1;  // SW_SHOWNORMAL
}  // namespace

void OpenDocument(QWidget* owner, const QString& address) {
  void* window = owner != nullptr ? reinterpret_cast<void*>(owner->winId()) : nullptr;
  // toLocal8Bit is the system (ANSI) code page on Windows.
  const QByteArray file = address.toLocal8Bit();
  ShellExecuteA(window, "Open", file.constData(), nullptr, nullptr, kShowNormal);
}
#else
#include <QDesktopServices>
#include <QUrl>

void OpenDocument(QWidget*, const QString& address) {
  QDesktopServices::openUrl(QUrl(address));
}
#endif
