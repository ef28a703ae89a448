// Opening an address with the system's default handler, on Windows through ShellExecuteA.
#pragma once

#include <QString>

class QWidget;

// The owner's window parents whatever the system shows; the result is not looked at.
void OpenDocument(QWidget* owner, const QString& address);
