// Module1: opening an address with the system's default handler through ShellExecuteA of SHELL32.DLL.
#pragma once

#include <string_view>

// The owner is the page's window (an HWND); the address, UTF-8 here, goes to the
// system as narrow text in its own (ANSI) code page. The result is not looked at.
void OpenDocument(void* ownerWindow, std::string_view address);
