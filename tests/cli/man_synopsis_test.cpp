// The manual pages, English and Japanese, against the command table: each command's synopsis is the
// one its declarations give, and OPTIONS names exactly the declared options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "command_table.h"

namespace {

const char* const kPages[] = {HAKOBINGER_SOURCE_DIR "/packaging/man/hakobinger-cli.1.in",
                              HAKOBINGER_SOURCE_DIR "/packaging/man/ja/hakobinger-cli.1.in"};

std::vector<std::string> Lines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines between ".SH name" and the next section.
std::vector<std::string> Section(const std::vector<std::string>& page, std::string_view name) {
  auto start = std::find(page.begin(), page.end(), ".SH " + std::string(name));
  if (start == page.end()) return {};
  auto end = std::find_if(start + 1, page.end(), [](const std::string& line) { return line.starts_with(".SH "); });
  return {start + 1, end};
}

// As roff writes it: a minus is "\-".
std::string Roff(std::string_view text) {
  std::string roff;
  for (const char c : text) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

std::string OptionLine(const CliOption& option) {
  return ".OP " + Roff(option.name) + (option.valueName.empty() ? "" : " " + Roff(option.valueName));
}

std::string OperandLine(const CliOperand& operand) {
  const std::string name(operand.name);
  if (operand.optional) return ".RI [ " + name + (operand.repeated ? " ...]" : " ]");
  return operand.repeated ? ".IR " + name + " ..." : ".I " + name;
}

// The synopsis block of a command, in the order of the usage line: required operands, options, optional operands.
std::vector<std::string> ExpectedBlock(const CliCommand& command) {
  std::vector<std::string> block = {".SY \"hakobinger\\-cli " + std::string(command.name) + "\""};
  for (const CliOperand& operand : command.operands)
    if (!operand.optional) block.push_back(OperandLine(operand));
  for (const CliOption& option : command.options) block.push_back(OptionLine(option));
  for (const CliOperand& operand : command.operands)
    if (operand.optional) block.push_back(OperandLine(operand));
  block.push_back(".YS");
  return block;
}

// The program's own options before any command; a long name the help tells with its short one is in OPTIONS only.
std::vector<std::string> ExpectedProgramBlock() {
  std::vector<std::string> block = {".SY hakobinger\\-cli"};
  for (const CliOption& option : ProgramOptions())
    if (!option.japanese.empty()) block.push_back(OptionLine(option));
  block.insert(block.end(), {".I COMMAND", ".RI [ ARGUMENT ...]", ".YS"});
  return block;
}

std::vector<std::vector<std::string>> Blocks(const std::vector<std::string>& synopsis) {
  std::vector<std::vector<std::string>> blocks;
  for (const std::string& line : synopsis) {
    if (line.starts_with(".SY")) blocks.emplace_back();
    if (!blocks.empty()) blocks.back().push_back(line);
  }
  return blocks;
}

// The option names in an OPTIONS item's head: "\-\-split\-entries" in ".BI \-\-split\-entries " N"".
std::set<std::string> OptionNames(const std::string& head) {
  std::set<std::string> names;
  for (std::size_t at = head.find("\\-"); at != std::string::npos; at = head.find("\\-", at + 1)) {
    if (at > 0 && std::isalnum(static_cast<unsigned char>(head[at - 1]))) continue;  // "utf\-8"
    if (at > 0 && head[at - 1] == '-') continue;                                       // inside a name
    std::string name;
    std::size_t end = at;
    while (end < head.size()) {
      if (head.compare(end, 2, "\\-") == 0) {
        name += '-';
        end += 2;
      } else if (std::isalnum(static_cast<unsigned char>(head[end]))) {
        name += head[end++];
      } else {
        break;
      }
    }
    names.insert(name);
    at = end - 1;
  }
  return names;
}

TEST(CliManPages, EachCommandsSynopsisIsItsDeclarations) {
  for (const char* path : kPages) {
    const std::vector<std::string> page = Lines(path);
    const std::vector<std::string> synopsis = Section(page, path == kPages[0] ? "SYNOPSIS" : "書式");
    ASSERT_FALSE(synopsis.empty()) << path;
    const std::vector<std::vector<std::string>> blocks = Blocks(synopsis);
    std::vector<std::vector<std::string>> expected;
    for (const CliCommand& command : CliCommands()) expected.push_back(ExpectedBlock(command));
    expected.push_back(ExpectedProgramBlock());
    for (const std::vector<std::string>& block : expected) {
      EXPECT_TRUE(std::find(blocks.begin(), blocks.end(), block) != blocks.end())
          << path << " lacks\n" << testing::PrintToString(block);
    }
    // No block for a command or an option that is not declared: only help and --version besides.
    for (const std::vector<std::string>& block : blocks) {
      const bool declared = std::find(expected.begin(), expected.end(), block) != expected.end();
      const bool helpOrVersion = block[0] == ".SY \"hakobinger\\-cli help\"" ||
                                 std::none_of(block.begin(), block.end(), [](const std::string& line) {
                                   return line.starts_with(".OP") || line.starts_with(".SY \"");
                                 });
      EXPECT_TRUE(declared || helpOrVersion) << path << " has\n" << testing::PrintToString(block);
    }
  }
}

TEST(CliManPages, OptionsNamesExactlyTheDeclaredOptions) {
  std::set<std::string> declared = {"--", "-h", "--help", "-V", "--version"};  // the parser's and the dispatch's own
  for (const CliCommand& command : CliCommands())
    for (const CliOption& option : command.options) declared.emplace(option.name);
  for (const CliOption& option : ProgramOptions()) declared.emplace(option.name);
  for (const char* path : kPages) {
    const std::vector<std::string> options = Section(Lines(path), path == kPages[0] ? "OPTIONS" : "オプション");
    std::set<std::string> described;
    for (std::size_t i = 0; i + 1 < options.size(); ++i) {
      if (options[i] != ".TP") continue;
      const std::set<std::string> names = OptionNames(options[i + 1]);
      described.insert(names.begin(), names.end());
    }
    EXPECT_EQ(described, declared) << path;
  }
}

// The Japanese page writes "folder" as the wizard and the program's messages do: フォルダ, never フォルダー.
TEST(CliManPages, TheJapanesePageSpellsFolderAsTheProgramDoes) {
  const std::vector<std::string> page = Lines(kPages[1]);
  for (std::size_t i = 0; i < page.size(); ++i)
    EXPECT_EQ(page[i].find("フォルダー"), std::string::npos) << kPages[1] << ":" << i + 1 << ": " << page[i];
  EXPECT_TRUE(std::any_of(page.begin(), page.end(), [](const std::string& line) {
    return line.find("フォルダ") != std::string::npos;
  }));
}

}  // namespace
