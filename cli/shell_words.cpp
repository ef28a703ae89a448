// Quoting a suggested command line's words in the platform shell's form.
#include "shell_words.h"

#include "text_toolkit.h"

std::string PosixShellWord(std::string_view word) {
  constexpr std::string_view kPlain = "@%+=:,./_-";
  bool plain = !word.empty();
  for (const char c : word) {
    const auto b = static_cast<unsigned char>(c);
    plain = plain && (IsAsciiAlphanumeric(c) || b >= 0x80 || kPlain.find(c) != std::string_view::npos);
  }
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string WindowsShellWord(std::string_view word) {
  // cmd.exe's own characters and PowerShell's, and blanks; ':' and '\' stay as a path has them.
  constexpr std::string_view kSpecial = " \t&|<>^%!()[]{};,='`$@#~";
  if (!word.empty() && word.find_first_of(kSpecial) == std::string_view::npos) return std::string(word);
  return "\"" + std::string(word) + "\"";
}

std::string ShellWord(std::string_view word) {
#ifdef _WIN32
  return WindowsShellWord(word);
#else
  return PosixShellWord(word);
#endif
}
