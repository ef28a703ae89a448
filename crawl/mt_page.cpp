// The MT entry test of a saved article page.
#include "mt_page.h"

#include "mt_format.h"

bool IsMtEntryPage(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  bool keyed = false;
  for (const std::string_view key : mt::kEntryKeys) {
    if (bytes.starts_with(key) && bytes.substr(key.size()).starts_with(":")) keyed = true;
  }
  if (!keyed) return false;
  // A line that is exactly the entry's end, with CR LF, LF or CR after it or at the end of the page.
  for (std::size_t at = bytes.find(mt::kEntryEnd); at != std::string_view::npos; at = bytes.find(mt::kEntryEnd, at + 1)) {
    const bool lineStart = at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r';
    const std::size_t after = at + mt::kEntryEnd.size();
    const bool lineEnd = after == bytes.size() || bytes[after] == '\r' || bytes[after] == '\n';
    if (lineStart && lineEnd) return true;
  }
  return false;
}
