// hakobinger-cli images: every image address still loaded from the source service, one a line, to save them before leaving it.
#include <iostream>
#include <string>

#include "command_options.h"
#include "command_support.h"
#include "file_io.h"
#include "final_export.h"
#include "settings.h"
#include "source_images.h"

int RunImages(const CommandWords& words) {
  if (words.operands.size() > 1) return UsageError("読むファイルは一つだけです", "images takes one PATH");
  const std::string file = words.operands.empty() ? std::string(ExportFileName) : words.operands[0];
  const SourceImagesResult result = ListSourceImages(PathFromUtf8(file), SourceBaseUrl);
  if (!result.read) {
    std::cerr << "hakobinger-cli: ファイルを読めません / cannot read " << result.failedPath << ": " << result.reason << "\n";
    return kExitFailed;
  }
  for (const std::string& address : result.addresses) std::cout << address << '\n';
  return FinishStandardOutput();
}
