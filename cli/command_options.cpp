// The one reading of every command's words: declared options with their values, the rest operands.
#include "command_options.h"

#include <algorithm>

#include "service_address.h"
#include "settings.h"
#include "text_toolkit.h"

namespace {

// A whole number from 1 up, with at most 12 digits and no leading zero.
std::optional<std::uint64_t> PositiveNumber(std::string_view word) {
  if (word.size() > 12 || word.starts_with('0')) return std::nullopt;
  return DecimalNumber(word);
}

}  // namespace

std::optional<double> SecondsOf(std::string_view word) {
  // Digits, at most one ".", at most a day: no sign, no exponent, nothing a locale reads differently.
  if (word.empty() || word.size() > 12 || word.front() == '.' || word.back() == '.') return std::nullopt;
  double value = 0, scale = 0;
  for (const char c : word) {
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (IsAsciiDigit(c)) {
      if (scale > 0) value += (c - '0') * (scale /= 10);
      else value = value * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (value > 86400) return std::nullopt;
  return value;
}

namespace {

// The value as the command gets it, or none with the usage error printed.
std::optional<std::string> ValueOf(const CliOption& option, std::string value) {
  const std::string name(option.name);
  switch (option.value) {
    case CliValue::Count:
      if (PositiveNumber(value)) return value;
      UsageError(name + " の後には 1 以上の数を書いてください", name + " needs a whole number from 1 up");
      return std::nullopt;
    case CliValue::Address: {
      // Joined straight to root-relative addresses inside attributes: only a scheme, a host and a port
      // ("https://fanblogs.jp/" would give "//" in every one, a quote would end the attribute).
      std::string address = value;
      while (!address.empty() && address.back() == '/') address.pop_back();
      if (ParseServiceAddress(address)) return address;
      UsageError(name + " にはサービスのアドレス（http:// か https://、ホスト名、あればポート番号だけ）を書いてください（例: " +
                     std::string(SourceBaseUrl) + "）: " + value,
                 name + " needs the service's scheme and host, e.g. " + std::string(SourceBaseUrl) + ": " + value);
      return std::nullopt;
    }
    case CliValue::Seconds:
      if (SecondsOf(value)) return value;
      UsageError(name + " の後には 0 以上の秒数を書いてください（例: 1.5）", name + " needs a number of seconds from 0 up, e.g. 1.5");
      return std::nullopt;
    case CliValue::None:
    case CliValue::Text:
      break;
  }
  return value;
}

const CliOption* FindOption(std::span<const CliOption> options, std::string_view name) {
  const auto found = std::find_if(options.begin(), options.end(), [name](const CliOption& o) { return o.name == name; });
  return found == options.end() ? nullptr : &*found;
}

bool IsOptionWord(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

// leadingOnly: stop at the first word that is no declared option, leaving it in next.
std::optional<CommandWords> ReadWords(std::span<const CliOption> options, const Args& words, bool leadingOnly,
                                      std::size_t& next) {
  CommandWords parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); next = ++i) {
    const std::string& word = words[i];
    // Only a long option carries its value after "=": "-C=x" is no way to write "-C x".
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    const std::string name = word.substr(0, equals);
    const CliOption* option = IsOptionWord(word) ? FindOption(options, name) : nullptr;
    if (leadingOnly && option == nullptr) return parsed;
    if (optionsEnded || !IsOptionWord(word)) {
      parsed.words.push_back({{}, word});
      parsed.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (option == nullptr) {
      UsageError("知らないオプションです: " + word, "unknown option: " + word);
      return std::nullopt;
    }
    std::optional<std::string> value;
    if (equals != std::string::npos) value = word.substr(equals + 1);
    if (option->value == CliValue::None) {
      if (value) {
        UsageError(name + " には値を付けられません: " + word, name + " takes no value: " + word);
        return std::nullopt;
      }
      parsed.words.push_back({option->name, {}});
      continue;
    }
    if (!value && i + 1 < words.size()) value = words[++i];
    if (!value && option->value != CliValue::Count) {
      UsageError(name + " の後に値がありません", name + " needs a value");
      return std::nullopt;
    }
    value = ValueOf(*option, value.value_or(""));
    if (!value) return std::nullopt;
    parsed.words.push_back({option->name, *value});
  }
  return parsed;
}

}  // namespace

std::optional<CommandWords> ParseCommandWords(std::span<const CliOption> options, const Args& words) {
  std::size_t next = 0;
  return ReadWords(options, words, false, next);
}

std::optional<CommandWords> ParseLeadingOptions(std::span<const CliOption> options, const Args& words, std::size_t& next) {
  next = 0;
  return ReadWords(options, words, true, next);
}

bool CommandWords::Has(std::string_view option) const {
  return std::any_of(words.begin(), words.end(), [option](const Word& w) { return w.option == option; });
}

std::optional<std::string> CommandWords::Last(std::string_view option) const {
  for (auto w = words.rbegin(); w != words.rend(); ++w) {
    if (w->option == option) return w->value;
  }
  return std::nullopt;
}

std::vector<std::string> CommandWords::All(std::string_view option) const {
  std::vector<std::string> values;
  for (const Word& w : words) {
    if (w.option == option) values.push_back(w.value);
  }
  return values;
}

std::uint64_t CommandWords::Count(std::string_view option) const {
  const std::optional<std::string> value = Last(option);
  return value ? PositiveNumber(*value).value_or(0) : 0;
}

std::string SynopsisOf(std::span<const CliOption> options, std::span<const CliOperand> operands) {
  std::string synopsis;
  // Appended piece by piece: "[" + std::string trips GCC 12's -Wrestrict for nothing.
  const auto add = [&synopsis](bool bracketed, std::string_view name, std::string_view value, bool repeated) {
    if (!synopsis.empty()) synopsis += ' ';
    if (bracketed) synopsis += '[';
    synopsis += name;
    if (!value.empty()) synopsis.append(" ").append(value);
    if (repeated) synopsis += "...";
    if (bracketed) synopsis += ']';
  };
  for (const CliOperand& o : operands) {
    if (!o.optional) add(false, o.name, {}, o.repeated);
  }
  for (const CliOption& o : options) add(true, o.name, o.valueName, false);
  for (const CliOperand& o : operands) {
    if (o.optional) add(true, o.name, {}, o.repeated);
  }
  return synopsis;
}
