// Whether a downloaded body is the image it should be: status 200, an image by type or signature, whole, not empty.
#include "image_acceptance.h"

#include "mirror_path.h"

bool HasImageSignature(std::string_view head) {
  if (head.starts_with("\x89PNG\r\n\x1a\n") || head.starts_with("\xFF\xD8\xFF") || head.starts_with("GIF87a") ||
      head.starts_with("GIF89a") || head.starts_with("BM"))
    return true;
  if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP") return true;
  // SVG is text: an optional byte-order mark, blanks, an XML declaration or comments, then <svg.
  std::string_view text = head;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  return (text.starts_with("<svg") || text.starts_with("<?xml") || text.starts_with("<!--")) &&
         text.find("<svg") != std::string_view::npos;
}

std::optional<std::string> ImageRejection(const HttpResponse& response, std::string_view head, std::uint64_t size) {
  if (response.status != 200) return "status " + std::to_string(response.status);
  if (size == 0) return std::string("empty");
  if (response.contentLength && !response.contentEncoded && *response.contentLength != size)
    return "size " + std::to_string(size) + " but Content-Length " + std::to_string(*response.contentLength);
  const std::string type = FoldCase(FindHeader(response.headers, "Content-Type").value_or(""));
  if (!std::string_view(type).starts_with("image/") && !HasImageSignature(head))
    return "not an image (" + (type.empty() ? std::string("no type") : type) + ")";
  return std::nullopt;
}
