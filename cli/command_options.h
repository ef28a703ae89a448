// A command's options and operands as declared in its row of the command table, and the one parser of its words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_support.h"

// What an option takes after its name.
enum class CliValue {
  None,   // a switch: "--json"
  Text,   // any word: "--base URL", "--base=URL"
  Count,  // a whole number from 1 up: "--split-entries N"
  Address,  // a service's scheme and host, "https://fanblogs.jp"; a "/" at its end is dropped
  Seconds,  // a number of seconds from 0 up, "1.5"
};
// A new kind is one more case here and its check in ValueOf (command_options.cpp).

struct CliOption {
  std::string_view name;       // with its dashes: "--split-entries"
  std::string_view valueName;  // as the usage shows the value: "N"; empty for a switch
  CliValue value;
  std::string_view japanese;   // what it does, one short line each
  std::string_view english;
};

struct CliOperand {
  std::string_view name;  // as the usage shows it: "TARGET", "PATH"
  bool optional;          // "[PATH]"
  bool repeated;          // "PATH..."
};

// The words of one command, read against its declarations.
struct CommandWords {
  // Every option given and every operand, in the order of the command line (a --paths-from list
  // goes where it stood among the paths).
  struct Word {
    std::string_view option;  // the declared name; empty for an operand
    std::string value;        // the option's value (empty for a switch), or the operand
  };
  std::vector<Word> words;
  std::vector<std::string> operands;

  bool Has(std::string_view option) const;
  // The value given last, or none.
  std::optional<std::string> Last(std::string_view option) const;
  // Every value given, in order.
  std::vector<std::string> All(std::string_view option) const;
  // The last value of a CliValue::Count option, 0 when it is not given.
  std::uint64_t Count(std::string_view option) const;
};

// A CliValue::Seconds word as its number, none when it is no such word.
std::optional<double> SecondsOf(std::string_view word);

// Reads the words after the command's name: "--name VALUE" and "--name=VALUE" alike; a word
// after "--", "-" and any word not beginning with "-" is an operand. On a word that is no
// declared option, or an option without its value, prints the usage error and returns nothing.
// The operands are not counted here: each command names its own in its messages.
std::optional<CommandWords> ParseCommandWords(std::span<const CliOption> options, const Args& words);

// "TARGET [--split-entries N] [--split-mb M]": the required operands, the options, then the optional ones.
std::string SynopsisOf(std::span<const CliOption> options, std::span<const CliOperand> operands);

// The same for the program's own options before COMMAND: reads from the start up to the first word
// that is no declared option, and leaves its place in next.
std::optional<CommandWords> ParseLeadingOptions(std::span<const CliOption> options, const Args& words, std::size_t& next);
