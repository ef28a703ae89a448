// The sub-commands of hakobinger-cli; each takes the words after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using Args = std::vector<std::string>;

int RunList(const Args& args);
int RunMerge(const Args& args);
int RunExport(const Args& args);
int RunNotes(const Args& args);
int RunTemplate(const Args& args);

// Prints a usage error in both languages, with a pointer to --help, and returns kExitUsage.
int UsageError(const std::string& japanese, const std::string& english);
