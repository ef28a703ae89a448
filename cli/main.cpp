// hakobinger-cli entry point: the words of the command line, as the shell passed them, go to their command.
#include "command_line.h"

int main(int argc, char** argv) { return RunCommandLine(Args(argv + 1, argv + argc)); }
