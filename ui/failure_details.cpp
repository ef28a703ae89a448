// Composes the details of a failed merge or export.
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
