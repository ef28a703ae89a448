// Composes the details of a failed merge or export.
#include "failure_details.h"

#include "message.h"

std::string FailureDetails(std::string_view path, std::string_view reason) {
  if (path.empty()) return {};
  std::string fileLine = "ファイル：";
  fileLine += path;
  std::string reasonLine = "理由：";
  reasonLine += reason;
  return JoinMessageLines({fileLine, reasonLine});
}
