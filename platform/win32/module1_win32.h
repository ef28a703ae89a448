// Opening an address with the system's default handler through SHELL32's ShellExecuteA.
#pragma once

#include <windows.h>

#include <string_view>

// The owner page's window parents whatever the system shows; the result is not looked at.
void Module1OpenDocument(HWND owner, std::string_view address);
