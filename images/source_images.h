// ListSourceImages: the image addresses an import file still loads from the source service, to save them before leaving it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_encoding_check.h"

struct SourceImagesResult {
  bool read = false;
  std::vector<std::string> addresses;  // each distinct src= value that starts with the base, first seen first, UTF-8
  std::string failedPath;              // when the file could not be read (UTF-8)
  std::string reason;                  // and the system's reason
};

// Reads the file as the check does, in the same encoding (UTF-8 when it is valid UTF-8, else code page 932).
SourceImagesResult ListSourceImages(const std::filesystem::path& path, std::string_view sourceBaseUrl,
                                    std::optional<ImportEncoding> encoding = std::nullopt);
