// What every command of hakobinger-cli repeats: exit statuses, usage errors, TARGET, messages, standard output.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "target_blog.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The words after the command's name, as the shell passed them (UTF-8).
using Args = std::vector<std::string>;

// Prints a usage error in both languages, with a pointer to --help, and returns kExitUsage.
int UsageError(const std::string& japanese, const std::string& english);

// The one TARGET word of a command: a destination's word in any case, or its number, 0 for none.
// On anything else prints the usage error and sets usageStatus.
std::optional<TargetBlog> ReadTarget(const Args& args, int& usageStatus);

// The TARGET words as the help lists them: "fc2 (1), ninja (2), ..., 0 (なし / none)".
std::string TargetWordsHelp();

// A core message's CR LF lines as terminal lines, each ended by LF.
void PrintMessage(std::ostream& out, std::string_view message);

// Flushes standard output; a write that failed there (a full disk behind a redirection) is
// reported on standard error and makes kExitFailed, else kExitOk.
int FinishStandardOutput();

// The outcome-to-exit-status rule. A success prints its message on standard output and is only a
// success when that output was written. A failure prints its message on standard error, then the
// file concerned and the system's reason when the core gave one, and makes kExitFailed.
int FinishWithMessage(bool succeeded, std::string_view message, std::string_view failedPath = {},
                      std::string_view reason = {});
