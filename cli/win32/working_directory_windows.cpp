// The current directory changed with SetCurrentDirectoryW, so that a Japanese folder name is whole whatever the code page.
#include <windows.h>

#include "windows_text.h"
#include "working_directory.h"

bool ChangeWorkingDirectory(const std::string& utf8Folder) {
  return SetCurrentDirectoryW(WideFromUtf8(utf8Folder).c_str()) != 0;
}
