// The one parser of every command's words, read against declared options, and "--" ending the options of every command alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_options.h"
#include "command_table.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "settings.h"

namespace {

// Checks how command words are split into options and operands, first by calling the parsers on
// this small table, then by running the program's commands through RunCli. The direct tests
// flatten the result with Shown, so that one comparison covers both content and order. Wrong words
// give an empty optional and a message on stderr, which the error test captures. The order of the
// entries matters: the synopsis test expects the options as they stand here.
const std::vector<CliOption> kOptions = {
    {"--list", "FILE", CliValue::Text, "一覧", "list"},
    {"--json", "", CliValue::None, "JSON", "JSON"},
    {"--count", "N", CliValue::Count, "数", "count"},
    {"--base", "URL", CliValue::Address, "元", "source"},
};

// The words as "option=value" or the operand alone, in the order given.
std::vector<std::string> Shown(const CommandWords& parsed) {
  std::vector<std::string> shown;
  // An empty option marks an operand. An option without a value keeps its "=", so "--json" shows
  // as "--json=".
  for (const CommandWords::Word& word : parsed.words)
    shown.push_back(word.option.empty() ? word.value : std::string(word.option) + "=" + word.value);
  return shown;
}

struct ParseCase {
  Args words;
  std::vector<std::string> parsed;
};

TEST(CliParser, OptionsAndOperandsInTheOrderGiven) {
  const std::vector<ParseCase> cases = {
      {{"--list", "a", "b"}, {"--list=a", "b"}},
      {{"--list=a", "b"}, {"--list=a", "b"}},
      {{"b", "--list", "a", "c"}, {"b", "--list=a", "c"}},
      // A value is the next word whatever it looks like: "-" for standard input, even an option's name.
      {{"--list", "-"}, {"--list=-"}},
      {{"--list", "--json"}, {"--list=--json"}},
      {{"--list="}, {"--list="}},
      {{"--list=a=b"}, {"--list=a=b"}},
      {{"--json", "-", ""}, {"--json=", "-", ""}},
      {{"--count", "12"}, {"--count=12"}},
      // An address is joined to root-relative ones: no "/" at its end.
      {{"--base", "https://fanblogs.jp/"}, {"--base=https://fanblogs.jp"}},
      {{"--base=http://mirror.example:8080//"}, {"--base=http://mirror.example:8080"}},
      // "--" ends the options once: after it every word is an operand, a second "--" too.
      {{"--", "--json", "--count", "-x", "--"}, {"--json", "--count", "-x", "--"}},
      {{"a", "--", "--list=x"}, {"a", "--list=x"}},
      {{}, {}},
  };
  for (const ParseCase& c : cases) {
    const std::optional<CommandWords> parsed = ParseCommandWords(kOptions, c.words);
    // ASSERT, since the next line dereferences the result: an empty optional has to end the test
    // here.
    ASSERT_TRUE(parsed) << testing::PrintToString(c.words);
    EXPECT_EQ(Shown(*parsed), c.parsed) << testing::PrintToString(c.words);
  }
  // One line that mixes everything for the lookups: "--list" comes twice, so All gives a and b in
  // the order given and Last gives b, while x and y are operands although options stand between
  // them.
  const std::optional<CommandWords> parsed = ParseCommandWords(kOptions, {"x", "--list", "a", "--count=3", "--list=b", "y"});
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->operands, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(parsed->All("--list"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(parsed->Last("--list"), "b");
  EXPECT_EQ(parsed->Count("--count"), 3u);
  // 0 means not given. It can't be mistaken for a given count, because "--count 0" is a usage
  // error.
  EXPECT_EQ(parsed->Count("--json"), 0u);
  EXPECT_FALSE(parsed->Has("--json"));
}

struct ErrorCase {
  Args words;
  std::string english;  // the English line of the usage error
};

TEST(CliParser, WrongWordsAreUsageErrorsThatNameThem) {
  const std::vector<ErrorCase> cases = {
      {{"--lists"}, "unknown option: --lists"},
      {{"--lis=a"}, "unknown option: --lis=a"},
      {{"-l"}, "unknown option: -l"},
      {{"-1"}, "unknown option: -1"},
      {{"a", "--list"}, "--list needs a value"},
      {{"--json=yes"}, "--json takes no value: --json=yes"},
      {{"--json="}, "--json takes no value: --json="},
      {{"--count"}, "--count needs a whole number from 1 up"},
      {{"--count", "0"}, "--count needs a whole number from 1 up"},
      {{"--count=007"}, "--count needs a whole number from 1 up"},
      {{"--count", "2x"}, "--count needs a whole number from 1 up"},
      {{"--count", "1234567890123"}, "--count needs a whole number from 1 up"},
      {{"--base"}, "--base needs a value"},
      {{"--base", "fanblogs.jp"}, "--base needs the service's scheme and host, e.g. " + std::string(SourceBaseUrl) + ": fanblogs.jp"},
      {{"--base=/"}, "--base needs the service's scheme and host, e.g. " + std::string(SourceBaseUrl) + ": /"},
      {{"--base="}, "--base needs the service's scheme and host, e.g. " + std::string(SourceBaseUrl) + ": "},
      {{"--base", "https:///"}, "--base needs the service's scheme and host, e.g. " + std::string(SourceBaseUrl) + ": https:///"},
      {{"--base", "://host"}, "--base needs the service's scheme and host, e.g. " + std::string(SourceBaseUrl) + ": ://host"},
  };
  for (const ErrorCase& c : cases) {
    // A fresh capture for each case, so that the message of one can't satisfy the check of the
    // next.
    testing::internal::CaptureStderr();
    const std::optional<CommandWords> parsed = ParseCommandWords(kOptions, c.words);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(parsed) << c.english;
    // The line breaks pin the whole line: another line must come before the English one, nothing
    // may trail it, and the pointer to the help must follow at once.
    EXPECT_NE(err.find("\nhakobinger-cli: " + c.english + "\n詳しくは / See: hakobinger-cli --help\n"), std::string::npos) << err;
  }
}

TEST(CliParser, LeadingOptionsStopAtTheFirstOtherWord) {
  // A start value that no case expects, so the check for 3 proves that the call sets it.
  std::size_t next = 99;
  std::optional<CommandWords> parsed = ParseLeadingOptions(kOptions, {"--list", "a", "--json", "list", "--count", "x"}, next);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(Shown(*parsed), (std::vector<std::string>{"--list=a", "--json="}));
  // "--list" and its value are words 0 and 1 and "--json" is word 2, so reading stops at word 3,
  // "list". The wrong "--count x" behind it is not reached and gives no error.
  EXPECT_EQ(next, 3u);
  // None of these begins with a declared option. Unknown ones such as "--help" and "-V" are left
  // to the caller instead of being usage errors, "--" is not consumed, and next goes back to 0
  // from the earlier 3.
  for (const Args& words : std::vector<Args>{{}, {"--help"}, {"--", "x"}, {"-V"}, {"list"}}) {
    parsed = ParseLeadingOptions(kOptions, words, next);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->words.empty());
    EXPECT_EQ(next, 0u);
  }
  parsed = ParseLeadingOptions(kOptions, {"--json", "--list=a"}, next);
  // With options only, next is the number of words.
  EXPECT_EQ(next, 2u);
}

TEST(CliParser, TheSynopsisIsRequiredOperandsOptionsThenOptionalOperands) {
  // The optional operand is declared first, so the expected text shows that the required one is
  // moved to the front.
  const std::vector<CliOperand> operands = {{"PATH", true, true}, {"URL", false, false}};
  EXPECT_EQ(SynopsisOf(kOptions, operands), "URL [--list FILE] [--json] [--count N] [--base URL] [PATH...]");
  EXPECT_EQ(SynopsisOf({}, {}), "");
}

// For every command of the table, a word after "--" is never read as an option, though it is spelt as one.
TEST(CliDoubleDash, EndsTheOptionsOfEveryCommand) {
  ScratchDirectory dir;
  for (const CliCommand& command : CliCommands()) {
    const CliRun run = RunCli({std::string(command.name), "--", "--no-such-option"});
    // Only this message is ruled out. The status is not checked, since a command may still fail on
    // the operand itself, as images does below.
    EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << command.name << ": " << run.err;
  }
  // The words after it are the command's operands as they would be without it.
  WriteBytes("パイルダーオン.txt", "a\r\n");
  const CliRun apart = RunCli({"export", "--", "ninja"});
  EXPECT_EQ(apart.status, 0) << apart.err;
  // A "--" with nothing after it changes nothing either, so both places must give the same output.
  EXPECT_EQ(apart.out, RunCli({"export", "ninja", "--"}).out);
  const CliRun file = RunCli({"images", "--", "--json"});
  // The word reached the command as a file name: no such file was made here, so the failure is one
  // of reading, not of usage.
  EXPECT_EQ(file.status, 1);
  EXPECT_NE(file.err.find("cannot read --json: "), std::string::npos) << file.err;
}

}  // namespace
