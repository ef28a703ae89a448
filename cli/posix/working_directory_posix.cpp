// The current directory changed with chdir: the folder's name is its bytes.
#include <unistd.h>

#include "working_directory.h"

bool ChangeWorkingDirectory(const std::string& utf8Folder) { return chdir(utf8Folder.c_str()) == 0; }
