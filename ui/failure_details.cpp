// Composes the details of a merge or an export: "ファイル：" and "理由：" lines.
#include "failure_details.h"

#include "message.h"

namespace {

std::string FileLine(std::string_view path) { return "ファイル：" + std::string(path); }

}  // namespace

std::string FailureDetails(std::string_view path, std::string_view reason) {
  if (path.empty()) return {};
  return JoinMessageLines({FileLine(path), "理由：" + std::string(reason)});
}

std::string WrittenFileDetails(std::string_view path, std::string_view note) {
  if (note.empty()) return FileLine(path);
  return JoinMessageLines({FileLine(path), note});
}
