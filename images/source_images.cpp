// The images collected by the check's own pass over the file, their addresses given in UTF-8 whatever the file's encoding.
#include "source_images.h"

#include "cp932_utf8.h"
#include "import_check.h"

SourceImagesResult ListSourceImages(const std::filesystem::path& path, std::string_view sourceBaseUrl,
                                    std::optional<ImportEncoding> encoding) {
  SourceImageList images;
  CheckOptions options;
  options.encoding = encoding;
  options.sourceBaseUrl = sourceBaseUrl;
  options.images = &images;
  const CheckResult checked = CheckImportFile(path, options);
  SourceImagesResult result;
  if (checked.outcome == CheckOutcome::Unreadable) {
    result.failedPath = checked.failedPath;
    result.reason = checked.reason;
    return result;
  }
  result.read = true;
  if (checked.summary.encoding == ImportEncoding::Utf8) {
    result.addresses = images.addresses();
    return result;
  }
  Cp932ToUtf8 decoder;
  for (const std::string& address : images.addresses()) {
    std::string text;
    decoder.Append(address, text);
    result.addresses.push_back(std::move(text));
  }
  return result;
}
