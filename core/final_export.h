// ExportForTarget: the merged file written again as the destination's import file.
#pragma once

#include <string>
#include <string_view>

#include "target_blog.h"
#include "working_folder.h"

inline constexpr std::string_view ExportFileName = "divorez_uvodez.txt";

enum class ExportOutcome { NoTarget, Exported, NoMergedFile, Failed };

struct ExportResult {
  ExportOutcome outcome;
  std::string message;     // the fixed text shown to the user, lines joined by CR LF
  std::string failedPath;  // for NoMergedFile and Failed: the file concerned (UTF-8)
  std::string reason;      // for NoMergedFile and Failed: the system's reason
};

// Reads MergedFileName in the folder (by default the current directory) and replaces ExportFileName
// there in one rename, in the character set and with the line terminator of the destination's row.
// A folder that is not there is Failed, with the folder as failedPath, before anything is opened.
ExportResult ExportForTarget(TargetBlog target, const WorkingFolder& folder = WorkingFolder::Current());

// The same for a destination given by its row, whether or not the table holds it.
ExportResult ExportForDestination(const TargetBlogInfo& destination,
                                  const WorkingFolder& folder = WorkingFolder::Current());

// The fixed message of an outcome, for exports that write the same file in another form.
std::string ExportMessage(ExportOutcome outcome);
