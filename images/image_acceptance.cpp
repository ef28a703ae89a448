// Whether a downloaded body is the image it should be: status 200, whole, not empty, and an image by its first bytes.
#include "image_acceptance.h"

#include "mirror_path.h"

namespace {

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// "BM", then at offset 14 the size of one of the bitmap headers Windows and OS/2 write.
bool IsBmp(std::string_view head) {
  if (head.size() < 18 || !head.starts_with("BM")) return false;
  const std::uint32_t header = LittleEndian32(head, 14);
  return header == 12 || header == 16 || header == 40 || header == 52 || header == 56 || header == 64 ||
         header == 108 || header == 124;
}

// An icon directory: reserved 0, type 1, at least one image.
bool IsIco(std::string_view head) {
  return head.size() >= 6 && head.starts_with(std::string_view("\0\0\1\0", 4)) && (head[4] != 0 || head[5] != 0);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Past one part of what the SVG prolog may hold before its root: <?xml …?> and other processing
// instructions, <!-- … -->, <!DOCTYPE … [ … ]>.
// False when a part does not end inside the head.
bool SkipPrologPart(std::string_view& text) {
  const auto skipPast = [&](std::string_view end) {
    const std::size_t at = text.find(end);
    if (at == std::string_view::npos) return false;
    text.remove_prefix(at + end.size());
    return true;
  };
  if (text.starts_with("<?")) return skipPast("?>");
  if (text.starts_with("<!--")) {
    text.remove_prefix(4);
    return skipPast("-->");
  }
  if (!text.starts_with("<!DOCTYPE")) return false;
  const std::size_t end = text.find_first_of("[>");
  if (end == std::string_view::npos) return false;
  text.remove_prefix(end);
  if (text.starts_with('[') && !skipPast("]")) return false;  // an internal subset's declarations hold ">"
  return skipPast(">");
}

bool IsSvg(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (;;) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (text.starts_with("<svg")) return text.size() > 4 && (IsBlank(text[4]) || text[4] == '>' || text[4] == '/');
    if (!SkipPrologPart(text)) return false;
  }
}

}  // namespace

bool HasImageSignature(std::string_view head) {
  if (head.starts_with("\x89PNG\r\n\x1a\n") || head.starts_with("\xFF\xD8\xFF") || head.starts_with("GIF87a") ||
      head.starts_with("GIF89a"))
    return true;
  if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP") return true;
  return IsBmp(head) || IsIco(head) || IsSvg(head);
}

std::optional<std::string> ImageRejection(const HttpResponse& response, std::string_view head, std::uint64_t size) {
  if (response.status != 200) return "status " + std::to_string(response.status);
  if (size == 0) return std::string("empty");
  if (response.contentLength && !response.contentEncoded && *response.contentLength != size)
    return "size " + std::to_string(size) + " but Content-Length " + std::to_string(*response.contentLength);
  if (!HasImageSignature(head)) {
    const std::string type = FoldCase(FindHeader(response.headers, "Content-Type").value_or(""));
    return "not an image (" + (type.empty() ? std::string("no type") : type) + ")";
  }
  return std::nullopt;
}
