// The commands of hakobinger-cli: one row each, read by the dispatch, the parser and the help.
//
// To add an option: one CliOption in its command's row in command_table.cpp (name, value name, CliValue
// kind, which the parser checks, and a short help line in Japanese and English); read it in the command's
// run function (words.Has, Last, All, Count); describe it in SYNOPSIS and OPTIONS of both man pages.
// To add a command: int RunX(const CommandWords&) in a file of its own, which counts its operands, plus its
// declaration and row in command_table.cpp with its options and operands; then both man pages.
// man_synopsis_test fails until the man pages name exactly what the rows declare.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_options.h"
#include "command_support.h"

struct CliCommand {
  std::string_view name;
  int (*run)(const CommandWords& words);  // takes the words after the name, parsed; returns the exit status
  std::vector<CliOption> options;
  std::vector<CliOperand> operands;
  std::string help;  // what it does, in both languages: indented lines, each ended by LF

  // The words after the name in the usage line.
  std::string Synopsis() const { return SynopsisOf(options, operands); }
};

// Every command in the order the help lists them.
std::span<const CliCommand> CliCommands();

// The command of that name, or nullptr.
const CliCommand* FindCliCommand(std::string_view name);

// The program's own options before COMMAND: -C DIR, --directory=DIR.
std::span<const CliOption> ProgramOptions();
