// hakobinger-cli's command line: the help, and the dispatch of the words to their command.
#pragma once

#include "command_support.h"

// words: everything after the program's name, UTF-8. Returns the exit status.
int RunCommandLine(const Args& words);
