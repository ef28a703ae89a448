// hakobinger-cli list: the step 6 page's drop for many files, printed as DropFolder and the names in list order.
#include <iostream>
#include <span>
#include <string>

#include "archive_page_list.h"
#include "command_options.h"
#include "command_support.h"
#include "dropped_paths.h"

int RunList(const CommandWords& words) {
  const auto paths = ReadDroppedPaths(words);
  if (!paths) return kExitFailed;
  ArchivePageList list;
  list.AddDroppedPaths(std::span<const std::string>(*paths));
  std::string out = list.DropFolder() + "\n";
  for (std::size_t i = 0; i < list.Count(); ++i) out += list.NameAt(i) + "\n";
  std::cout << out;
  return FinishStandardOutput();
}
