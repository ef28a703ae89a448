// A message split at CR LF, and joined with LF as the command-line tool prints it.
#include "message_lines.h"

std::vector<std::string> SplitCrLfLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
    lines.emplace_back(text.substr(start, end - start));
  // "a\r\n" leaves start at the end and adds nothing; an empty text gives no lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string TerminalLines(std::string_view message) {
  std::string text;
  for (std::size_t start = 0;;) {
    const std::size_t end = message.find("\r\n", start);
    // With no CR LF left, end is npos and substr cuts the length to the rest. An empty message
    // still gives one "\n".
    text += message.substr(start, end - start);
    text += '\n';
    if (end == std::string_view::npos) return text;
    start = end + 2;
  }
}
