// hakobinger-cli entry point: the words of the command line, as the shell passed them, go to their command.
#include "command_line.h"
#include "interrupt_cleanup.h"

#ifdef _WIN32
#include "windows_console.h"
#include "windows_text.h"

// wmain: the words arrive as UTF-16, so a Japanese path is whole whatever the console's code page.
int wmain(int argc, wchar_t** argv) {
  const WindowsStandardStreams streams;
  RemoveTemporaryFileOnInterrupt();
  FailWritesPastFileSizeLimit();
  Args words;
  for (int i = 1; i < argc; ++i) words.push_back(Utf8FromWide(argv[i]));
  return RunCommandLine(words);
}
#else
int main(int argc, char** argv) {
  RemoveTemporaryFileOnInterrupt();
  FailWritesPastFileSizeLimit();
  return RunCommandLine(Args(argv + 1, argv + argc));
}
#endif
