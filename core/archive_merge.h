// MergeArchivePages: the listed pages joined into one file, root-relative src= addresses made absolute.
#pragma once

#include <string>
#include <string_view>

#include "archive_page_list.h"

inline constexpr std::string_view MergedFileName = "パイルダーオン.txt";

enum class MergeOutcome { NoFiles, Merged, Failed };

struct MergeResult {
  MergeOutcome outcome;
  std::string message;     // the fixed text shown to the user, lines joined by CR LF
  std::string failedPath;  // for Failed: the page or merged file that failed (UTF-8), for logs and the CLI
  std::string reason;      // for Failed: the system's reason
};

// Every "src=" at a character boundary followed by any one character (a quote, as a rule) and then
// a single "/" gets sourceBaseUrl inserted before that "/"; "//host/..." stays as it is. The line is
// code page 932 bytes.
std::string AbsolutizeSrc(std::string_view line, std::string_view sourceBaseUrl);
// The same, appended to out (the merge's fast path).
void AbsolutizeSrcInto(std::string_view line, std::string_view sourceBaseUrl, std::string& out);

// Writes MergedFileName in the current directory from the pages, each its own folder + name, in list order.
MergeResult MergeArchivePages(const ArchivePageList& list, std::string_view sourceBaseUrl);
