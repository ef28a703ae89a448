// The page paths of a list or merge command: command-line paths and the lines of --paths-from files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_options.h"

// The operands and the lines of every --paths-from file, in the order given. When a paths file
// cannot be read, prints why and returns nothing: the words were right, so that is a failure.
std::optional<std::vector<std::string>> ReadDroppedPaths(const CommandWords& words);
