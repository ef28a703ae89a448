// The help put together from the command table's usage lines; --help and --version are answered before the first word picks a command.
#include "command_line.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "command_table.h"
#include "file_io.h"
#include "program_identity.h"
#include "working_directory.h"

namespace {

constexpr std::string_view kTitle =
    "ファンブログハコビンガー コマンドライン版\n"
    "Fanblog Hakobinger, command-line tool: moves a ファンブログ blog to an MT-format import file.\n"
    "\n";
constexpr std::string_view kUsageHeading = "使い方 / Usage:\n";
// The program's ways to ask about itself, listed after the commands in the whole help.
constexpr std::string_view kHelpAndVersion =
    "  hakobinger-cli COMMAND --help\n"
    "      そのコマンドだけの使い方を表示します。 / Prints the usage of that command alone (also help COMMAND).\n"
    "  hakobinger-cli --version\n"
    "      名前とバージョンを表示します。 / Prints the name and the version (also -V).\n";
constexpr std::string_view kExitStatuses =
    "終了コード / Exit status: 0 成功 success, 1 失敗 failure, 2 使い方の誤り wrong usage\n";

bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }
bool IsVersionWord(std::string_view word) { return word == "--version" || word == "-V"; }

// "--split-entries N"; appended, since " " + std::string trips GCC 12's -Wrestrict for nothing.
std::string OptionWords(const CliOption& option) {
  std::string words(option.name);
  if (!option.valueName.empty()) words.append(" ").append(option.valueName);
  return words;
}

// Each option with its help, the help lined up after the longest.
std::string OptionLines(std::span<const CliOption> options) {
  std::size_t width = 0;
  for (const CliOption& option : options) width = std::max(width, OptionWords(option).size());
  std::string lines;
  for (const CliOption& option : options) {
    const std::string words = OptionWords(option);
    lines += "      " + words + std::string(width + 2 - words.size(), ' ') + std::string(option.japanese) + " / " +
             std::string(option.english) + "\n";
  }
  return lines;
}

// The usage line as the man page's synopsis has it (one blank after the name), then the help and the options.
std::string UsageOf(const CliCommand& command) {
  std::string line = "  hakobinger-cli " + std::string(command.name);
  return line + " " + command.Synopsis() + "\n" + command.help + OptionLines(command.options);
}

// -C DIR and its kind, as usage lines of their own; a long name without help of its own is told in its short one's.
std::string ProgramOptionsHelp() {
  std::string text;
  for (const CliOption& option : ProgramOptions()) {
    if (option.japanese.empty()) continue;
    text += "  hakobinger-cli " + OptionWords(option) + " COMMAND ...\n      " + std::string(option.japanese) + "。 / " +
            std::string(option.english) + ".\n";
  }
  return text + std::string(kHelpAndVersion);
}

// The placeholders of the usage lines, explained; only those that the given synopses use.
std::string Placeholders(std::span<const CliCommand> commands) {
  const auto uses = [commands](std::string_view word) {
    return std::any_of(commands.begin(), commands.end(),
                       [word](const CliCommand& command) { return command.Synopsis().find(word) != std::string::npos; });
  };
  std::string text;
  if (uses("TARGET")) text += "  TARGET: " + TargetWordsHelp() + "\n";
  if (uses("FILE")) text += "  FILE:   一行に一つのパス、- は標準入力 / one path per line, - for standard input\n";
  return text;
}

std::string HelpOf(std::span<const CliCommand> commands, const std::string& programOptions = {}) {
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

// -C DIR and --directory=DIR, in the order given, so that a relative DIR is taken from the one before.
bool ChangeToGivenFolders(const CommandWords& programWords) {
  for (const CommandWords::Word& word : programWords.words) {
    if (ChangeWorkingDirectory(word.value)) continue;
    std::cerr << "hakobinger-cli: フォルダに移れません / cannot change to the folder " << word.value << ": "
              << SystemReason(LastSystemError()) << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunCommandLine(const Args& allWords) {
  std::size_t first = 0;
  const std::optional<CommandWords> programWords = ParseLeadingOptions(ProgramOptions(), allWords, first);
  if (!programWords) return kExitUsage;
  if (!ChangeToGivenFolders(*programWords)) return kExitFailed;
  const Args words(allWords.begin() + static_cast<std::ptrdiff_t>(first), allWords.end());
  if (words.empty()) {
    std::cerr << kTitle << HelpOf(CliCommands(), ProgramOptionsHelp());
    return kExitUsage;
  }
  const std::string& name = words[0];
  const bool helpWord = IsHelpWord(name) || name == "help";
  if (helpWord && words.size() == 1) {
    std::cout << kTitle << HelpOf(CliCommands(), ProgramOptionsHelp());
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
  const std::optional<CommandWords> parsed = ParseCommandWords(command->options, args);
  if (!parsed) return kExitUsage;
  return command->run(*parsed);
}
