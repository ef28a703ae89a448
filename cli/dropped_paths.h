// The page paths of a list or merge command: command-line paths and the lines of --paths-from files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_options.h"
#include "command_support.h"

struct DroppedPathsCommand {
  std::vector<std::string> paths;  // in the order given
  std::optional<std::string> base;  // --base URL, when allowed and given
};

// Gathers the paths and the lists' lines in the order given. On a --base without scheme and host
// (kExitUsage) or an unreadable paths file (kExitFailed), prints why and sets exitStatus.
std::optional<DroppedPathsCommand> ReadDroppedPathsCommand(const CommandWords& words, int& exitStatus);
