// The page paths of a list or merge command: command-line paths and the lines of --paths-from files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_support.h"

struct DroppedPathsCommand {
  std::vector<std::string> paths;  // in the order given
  std::optional<std::string> base;  // --base URL, when allowed and given
};

// Reads the words after the command name. allowBase says whether --base is an option of the
// command. On wrong usage (kExitUsage) or an unreadable paths file (kExitFailed), prints why and
// sets exitStatus.
std::optional<DroppedPathsCommand> ReadDroppedPathsCommand(const Args& args, bool allowBase, int& exitStatus);
