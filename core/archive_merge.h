// MergeArchivePages: the listed pages joined into one file, root-relative src= addresses made absolute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive_page_list.h"
#include "working_folder.h"
#include "page_findings.h"

inline constexpr std::string_view MergedFileName = "パイルダーオン.txt";

enum class MergeOutcome { NoFiles, Merged, Failed };

struct MergeResult {
  MergeOutcome outcome;
  std::string message;     // the fixed text shown to the user, lines joined by CR LF
  std::string failedPath;  // for Failed: the page or merged file that failed (UTF-8), for logs and the CLI
  std::string reason;      // for Failed: the system's reason
  std::string writtenPath; // for Merged: the merged file's full path (UTF-8)
  std::uint64_t entries = 0;  // for Merged: the entries written, as an importer counts their "--------" lines
  // What the pages read so far held that no importer can take, page by page in list order.
  std::vector<PageFinding> findings;
  // For Merged: each page merged more than once (the same file, however its paths were written), by
  // the path it was first listed under, in list order; the destination would import its entry as often.
  std::vector<std::string> mergedAgain;

  // The findings and, when pages were merged more than once, that one warning.
  std::size_t WarningCount() const { return findings.size() + (mergedAgain.empty() ? 0 : 1); }
};

// Every "src=" at a character boundary followed by any one character (a quote, as a rule) and then
// a single "/" gets sourceBaseUrl inserted before that "/"; "//host/..." stays as it is. The line is
// code page 932 bytes.
std::string AbsolutizeSrc(std::string_view line, std::string_view sourceBaseUrl);
// The same, appended to out (the merge's fast path).
void AbsolutizeSrcInto(std::string_view line, std::string_view sourceBaseUrl, std::string& out);

// Writes MergedFileName in the folder (by default the current directory) from the pages, each its
// own folder + name, in list order; a relative page path is taken from the folder too. A folder
// that is not there fails before anything is opened, with the folder as failedPath.
// A page's line ends at CR LF, a lone CR or a lone LF; every line is written with CR LF.
MergeResult MergeArchivePages(const ArchivePageList& list, std::string_view sourceBaseUrl,
                              const WorkingFolder& folder = WorkingFolder::Current());
