// The help put together from the command table's usage lines; --help and --version are answered before the first word picks a command.
#include "command_line.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "command_table.h"
#include "program_identity.h"

namespace {

constexpr std::string_view kTitle =
    "ファンブログハコビンガー コマンドライン版\n"
    "Fanblog Hakobinger, command-line tool: moves a ファンブログ blog to an MT-format import file.\n"
    "\n";
constexpr std::string_view kUsageHeading = "使い方 / Usage:\n";
// The program's own options, listed after the commands in the whole help.
constexpr std::string_view kProgramOptions =
    "  hakobinger-cli COMMAND --help\n"
    "      そのコマンドだけの使い方を表示します。 / Prints the usage of that command alone (also help COMMAND).\n"
    "  hakobinger-cli --version\n"
    "      名前とバージョンを表示します。 / Prints the name and the version (also -V).\n";
constexpr std::string_view kExitStatuses =
    "終了コード / Exit status: 0 成功 success, 1 失敗 failure, 2 使い方の誤り wrong usage\n";

bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }
bool IsVersionWord(std::string_view word) { return word == "--version" || word == "-V"; }

// The short names' options line up.
std::string UsageOf(const CliCommand& command) {
  std::string line = "  hakobinger-cli " + std::string(command.name);
  line.append(command.name.size() < 5 ? 5 - command.name.size() : 0, ' ');
  return line + " " + std::string(command.synopsis) + "\n" + command.help;
}

// The placeholders of the usage lines, explained; only those that the given synopses use.
std::string Placeholders(std::span<const CliCommand> commands) {
  const auto uses = [commands](std::string_view word) {
    return std::any_of(commands.begin(), commands.end(),
                       [word](const CliCommand& command) { return command.synopsis.find(word) != std::string_view::npos; });
  };
  std::string text;
  if (uses("TARGET")) text += "  TARGET: " + TargetWordsHelp() + "\n";
  if (uses("FILE")) text += "  FILE:   一行に一つのパス、- は標準入力 / one path per line, - for standard input\n";
  return text;
}

std::string HelpOf(std::span<const CliCommand> commands, std::string_view programOptions = {}) {
  std::string text(kUsageHeading);
  for (const CliCommand& command : commands) text += UsageOf(command);
  text += programOptions;
  if (const std::string placeholders = Placeholders(commands); !placeholders.empty()) text += "\n" + placeholders;
  return text + "\n" + std::string(kExitStatuses);
}

// --help or -h among the command's options (a word after "--" is an operand).
bool AsksForHelp(const Args& args) {
  for (const std::string& word : args) {
    if (word == "--") return false;
    if (IsHelpWord(word)) return true;
  }
  return false;
}

}  // namespace

int RunCommandLine(const Args& words) {
  if (words.empty()) {
    std::cerr << kTitle << HelpOf(CliCommands(), kProgramOptions);
    return kExitUsage;
  }
  const std::string& name = words[0];
  const bool helpWord = IsHelpWord(name) || name == "help";
  if (helpWord && words.size() == 1) {
    std::cout << kTitle << HelpOf(CliCommands(), kProgramOptions);
    return FinishStandardOutput();
  }
  if (IsVersionWord(name)) {
    if (words.size() > 1) return UsageError(name + " の後には何も付けられません", name + " takes no argument");
    std::cout << "hakobinger-cli (" << ProgramName << ") " << ProgramVersion << "\n";
    return FinishStandardOutput();
  }
  // "help COMMAND" is "COMMAND --help".
  const std::string& commandName = helpWord ? words[1] : name;
  const CliCommand* command = FindCliCommand(commandName);
  if (command == nullptr) return UsageError("知らないコマンドです: " + commandName, "unknown command: " + commandName);
  const Args args(words.begin() + 1, words.end());
  if (helpWord || AsksForHelp(args)) {
    std::cout << HelpOf(std::span<const CliCommand>(command, 1));
    return FinishStandardOutput();
  }
  return command->run(args);
}
