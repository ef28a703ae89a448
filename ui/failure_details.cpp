// Composes the details of a merge or an export: "ファイル：" and "理由：" lines.
#include "failure_details.h"

#include "message.h"

std::string FileDetails(std::string_view path) {
  std::string line = "ファイル：";
  line += path;
  return line;
}

std::string FailureDetails(std::string_view path, std::string_view reason) {
  if (path.empty()) return {};
  std::string reasonLine = "理由：";
  reasonLine += reason;
  return JoinMessageLines({FileDetails(path), reasonLine});
}

std::string WrittenFileDetails(std::string_view path, std::string_view note) {
  if (note.empty()) return FileDetails(path);
  return JoinMessageLines({FileDetails(path), note});
}
