// hakobinger-cli entry point: the words of the command line, as the shell passed them, go to their command.
#include "command_line.h"
#include "interrupt_cleanup.h"

int main(int argc, char** argv) {
  RemoveTemporaryFileOnInterrupt();
  return RunCommandLine(Args(argv + 1, argv + argc));
}
