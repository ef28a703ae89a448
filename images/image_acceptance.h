// Whether a downloaded body is the image it should be: status 200, whole, not empty, and an image by its first bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "http_client.h"

// The first bytes are those of a PNG, JPEG, GIF, WebP, BMP or ICO file, or of SVG: "<svg" after an
// optional byte-order mark, XML declaration, comments, doctype and blanks.
bool HasImageSignature(std::string_view head);

// Nullopt when the answer is accepted; else why not, in English for the manifest and the list of
// what is missing ("not an image (text/html)"). The type the server gives does not make a file an image.
std::optional<std::string> ImageRejection(const HttpResponse& response, std::string_view head, std::uint64_t size);
