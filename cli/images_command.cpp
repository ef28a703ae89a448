// hakobinger-cli images: every image address still loaded from the source service, one a line, to save them before leaving it.
#include <iostream>
#include <optional>
#include <string>

#include "command_support.h"
#include "file_io.h"
#include "final_export.h"
#include "settings.h"
#include "source_images.h"

int RunImages(const Args& args) {
  std::optional<std::string> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--" && i + 1 < args.size() && !file) {
      file = args[++i];
    } else if (args[i].starts_with("--")) {
      return UsageError("images には使えないオプションです: " + args[i], "images takes no option " + args[i]);
    } else if (!file) {
      file = args[i];
    } else {
      return UsageError("読むファイルは一つだけです", "images takes one PATH");
    }
  }
  const SourceImagesResult result = ListSourceImages(PathFromUtf8(file.value_or(std::string(ExportFileName))), SourceBaseUrl);
  if (!result.read) {
    std::cerr << "hakobinger-cli: ファイルを読めません / cannot read " << result.failedPath << ": " << result.reason << "\n";
    return kExitFailed;
  }
  for (const std::string& address : result.addresses) std::cout << address << '\n';
  return FinishStandardOutput();
}
