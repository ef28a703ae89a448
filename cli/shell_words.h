// A word of a command line that the CLI suggests, quoted where the shell needs it, so that the line can be pasted.
#pragma once

#include <string>
#include <string_view>

// For a POSIX shell: the word as it is when every byte is plain (letters, digits, "@%+=:,./_-"
// and non-ASCII bytes, a UTF-8 name's), else in single quotes with each "'" as '\''.
std::string PosixShellWord(std::string_view word);
// For cmd.exe and PowerShell: the word in double quotes when it holds a blank or a character
// either shell reads as its own (a Windows name holds no '"').
std::string WindowsShellWord(std::string_view word);
// The form of the platform the program runs on.
std::string ShellWord(std::string_view word);
