// TARGET read as a row's word in any case or as its number; a usage error printed in Japanese and English with exit status 2.
#include "command_support.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "file_io.h"
#include "text_toolkit.h"

namespace {

// Turns a command's TARGET word into a destination, and a command's outcome into terminal text and
// an exit status. ReadTarget counts the words, hands the single one to ParseTarget and, on a miss,
// builds the usage error from the same rows that ParseTarget searched, so parse, error and help
// follow one table. FinishWithMessage sends its text through PrintMessage and lets
// FinishStandardOutput decide whether a success stands.
std::optional<TargetBlog> ParseTarget(std::string_view word) {
  if (word == "0") return TargetBlog{0};
  const std::string lower = AsciiLowered(word);
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    // The number is compared as text, so "1" matches row 1 but "01" and "+1" do not. Only the
    // typed word is lowered, so a row's word has to be stored in lower case to be found.
    if (lower == row.word || word == std::to_string(row.target)) return row.target;
  }
  return std::nullopt;
}

// "fc2, ninja, seesaa, other"
std::string TargetWordList() {
  std::string list;
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    if (!list.empty()) list += ", ";
    list += row.word;
  }
  return list;
}

std::string LastTargetNumber() { return std::to_string(TargetBlogCount); }

}  // namespace

int UsageError(const std::string& japanese, const std::string& english) {
  std::cerr << "hakobinger-cli: " << japanese << "\n"
            << "hakobinger-cli: " << english << "\n"
            << "詳しくは / See: hakobinger-cli --help\n";
  return kExitUsage;
}

std::optional<TargetBlog> ReadTarget(const Args& args, int& usageStatus) {
  if (args.size() != 1) {
    usageStatus = UsageError("引越し先を一つ指定してください (" + TargetWordList() + ", 0〜" + LastTargetNumber() + ")",
                             "give one TARGET: " + TargetWordList() + ", or 0 to " + LastTargetNumber());
    return std::nullopt;
  }
  const std::optional<TargetBlog> target = ParseTarget(args[0]);
  if (!target) {
    usageStatus = UsageError("知らない引越し先です: " + args[0],
                             "unknown TARGET: " + args[0] + " (" + TargetWordList() + ", 0 to " + LastTargetNumber() + ")");
  }
  // Empty after the usage error above; usageStatus is written only on the failing paths.
  return target;
}

std::string TargetWordsHelp() {
  std::string help;
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    help += std::string(row.word) + " (" + std::to_string(row.target) + "), ";
  }
  return help + "0 (なし / none)";
}

void PrintMessage(std::ostream& out, std::string_view message) {
  for (std::size_t start = 0;;) {
    const std::size_t end = message.find("\r\n", start);
    // On the last piece end is npos, and substr cuts the oversized length down to what is left.
    // "a\r\nb" prints a, moves start to 3, then prints b; an empty message prints one empty line.
    out << message.substr(start, end - start) << '\n';
    if (end == std::string_view::npos) return;
    start = end + 2;
  }
}

int FinishStandardOutput() {
  std::cout.flush();
  // An earlier failed write stays recorded in cout's state or in ferror, so output lost long
  // before this call is still noticed; fflush adds whatever C's buffer still held.
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitOk;
  std::cerr << "hakobinger-cli: 標準出力に書けませんでした / cannot write to standard output: "
            << SystemReason(LastSystemError()) << "\n";
  return kExitFailed;
}

int FinishWithMessage(bool succeeded, std::string_view message, std::string_view failedPath, std::string_view reason) {
  if (succeeded) {
    PrintMessage(std::cout, message);
    return FinishStandardOutput();
  }
  PrintMessage(std::cerr, message);
  if (!failedPath.empty()) std::cerr << "hakobinger-cli: " << failedPath << ": " << reason << "\n";
  return kExitFailed;
}
