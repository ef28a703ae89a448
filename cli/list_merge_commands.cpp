// The list and merge commands of hakobinger-cli: the drop and the merge of the step 6 page, for many files.
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "commands.h"
#include "dropped_paths.h"
#include "settings.h"

namespace {

// A message's lines are joined by CR LF; on a terminal each becomes a line of its own.
void PrintMessage(std::ostream& out, std::string_view message) {
  for (std::size_t start = 0;;) {
    const std::size_t end = message.find("\r\n", start);
    out << message.substr(start, end - start) << "\n";
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
}

ArchivePageList ListOf(const DroppedPathsCommand& command) {
  ArchivePageList list;
  list.AddDroppedPaths(std::span<const std::string>(command.paths));
  return list;
}

}  // namespace

int RunList(const Args& args) {
  int status = kExitOk;
  const auto command = ReadDroppedPathsCommand(args, /*allowBase=*/false, status);
  if (!command) return status;
  const ArchivePageList list = ListOf(*command);
  std::string out = list.DropFolder() + "\n";
  for (std::size_t i = 0; i < list.Count(); ++i) out += list.NameAt(i) + "\n";
  std::cout << out << std::flush;
  return std::cout ? kExitOk : kExitFailed;
}

int RunMerge(const Args& args) {
  int status = kExitOk;
  const auto command = ReadDroppedPathsCommand(args, /*allowBase=*/true, status);
  if (!command) return status;
  const ArchivePageList list = ListOf(*command);
  const MergeResult result = MergeArchivePages(list, command->base ? std::string_view(*command->base) : SourceBaseUrl);
  switch (result.outcome) {
    case MergeOutcome::Merged:
      PrintMessage(std::cout, result.message);
      return kExitOk;
    case MergeOutcome::NoFiles:
      PrintMessage(std::cerr, result.message);
      return kExitFailed;
    case MergeOutcome::Failed:
      PrintMessage(std::cerr, result.message);
      std::cerr << "hakobinger-cli: " << result.failedPath << ": " << result.reason << "\n";
      return kExitFailed;
  }
  return kExitFailed;
}
