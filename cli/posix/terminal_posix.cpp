// Whether standard output is a terminal that takes a line rewritten in place: any terminal but a dumb one.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "terminal.h"

bool StandardOutputIsTerminal() {
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) == 1 && !(term && std::string_view(term) == "dumb");
}
