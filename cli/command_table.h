// The commands of hakobinger-cli: one row each, read by the dispatch and by the help.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "command_support.h"

struct CliCommand {
  std::string_view name;
  int (*run)(const Args& args);  // takes the words after the name, returns the exit status
  std::string_view synopsis;     // the words after the name in the usage line
  std::string help;              // what it does, in both languages: indented lines, each ended by LF
};

// Every command in the order the help lists them.
std::span<const CliCommand> CliCommands();

// The command of that name, or nullptr.
const CliCommand* FindCliCommand(std::string_view name);
