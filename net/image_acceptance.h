// Whether a downloaded body is the image it should be: status 200, an image by type or signature, whole, not empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "http_client.h"

// The first bytes are those of a PNG, JPEG, GIF, WebP, BMP or SVG file.
bool HasImageSignature(std::string_view head);

// Nullopt when the answer is accepted; else why not, in English for the manifest and the list of
// what is missing ("not an image (text/html)").
std::optional<std::string> ImageRejection(const HttpResponse& response, std::string_view head, std::uint64_t size);
