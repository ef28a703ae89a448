// The folder every command of hakobinger-cli reads and writes in: -C DIR changes it before the command runs.
#pragma once

#include <string>

// Makes the UTF-8 folder the process's current directory. False with LastSystemError() set when
// it cannot (no such folder, a file of that name, no permission).
bool ChangeWorkingDirectory(const std::string& utf8Folder);
