// The lines of a message (joined with CR LF, none after the last) taken apart, and as a terminal shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines between the CR LFs; a text that ends in CR LF has no empty line after it.
std::vector<std::string> SplitCrLfLines(std::string_view text);

// The message as the command line prints it: every line ended by LF.
std::string TerminalLines(std::string_view message);
