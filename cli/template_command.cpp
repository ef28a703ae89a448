// hakobinger-cli template: the export template as the template page copies it, or with its placeholders.
#include <iostream>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "command_options.h"
#include "command_support.h"
#include "export_template.h"

int RunTemplate(const CommandWords& words) {
  const bool raw = words.Has("--raw");
  if (!words.operands.empty()) {
    return UsageError("template に付けられるのは --raw だけです", "template takes no argument but --raw");
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the template's own CR LF, byte for byte
#endif
  const std::string text = raw ? std::string(ExportTemplate) : PrepareTemplate(ExportTemplate);
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  return FinishStandardOutput();
}
