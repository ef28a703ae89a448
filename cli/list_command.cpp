// hakobinger-cli list: the step 6 page's drop for many files, printed as DropFolder and the names in list order.
#include <iostream>
#include <span>
#include <string>

#include "archive_page_list.h"
#include "command_support.h"
#include "dropped_folders.h"
#include "dropped_paths.h"

int RunList(const Args& args) {
  int status = kExitOk;
  const auto command = ReadDroppedPathsCommand(args, /*allowBase=*/false, status);
  if (!command) return status;
  ArchivePageList list;
  list.AddDroppedPaths(PathsWithFolderPages(command->paths));
  std::string out = list.DropFolder() + "\n";
  for (std::size_t i = 0; i < list.Count(); ++i) out += list.NameAt(i) + "\n";
  std::cout << out;
  return FinishStandardOutput();
}
