// ExportForTarget: the merged file written again as the destination's import file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "export_line_pass.h"
#include "target_blog.h"
#include "working_folder.h"

inline constexpr std::string_view ExportFileName = "divorez_uvodez.txt";

enum class ExportOutcome { NoTarget, Exported, NoMergedFile, Failed };

// The characters of the merged file that the export could not convert (each became U+FFFD).
struct UnconvertedCharacters {
  std::uint64_t count = 0;
  std::uint64_t firstLine = 0;  // the merged file's line (from 1) that holds the first; 0: none
};

struct ExportResult {
  ExportOutcome outcome;
  std::string message;     // the fixed text shown to the user, lines joined by CR LF
  std::string failedPath;  // for NoMergedFile and Failed: the file concerned (UTF-8)
  std::string reason;      // for NoMergedFile and Failed: the system's reason
  std::string writtenPath;  // for Exported: the file written, in full (UTF-8)
  UnconvertedCharacters unconverted;  // for Exported
  std::uint64_t entries = 0;          // for Exported: the entries written
};

// Reads MergedFileName in the folder and replaces ExportFileName there in one rename, in the
// character set and with the line terminator of the destination's row. rewrite, when given,
// changes lines on their way (see LineRewrite). A folder that is not there is Failed, with the
// folder as failedPath, before anything is opened.
ExportResult ExportForTarget(TargetBlog target, const WorkingFolder& folder, const LineRewrite& rewrite = {});
// The same in the current directory.
ExportResult ExportForTarget(TargetBlog target, const LineRewrite& rewrite = {});

// The same for a destination given by its row, whether or not the table holds it.
ExportResult ExportForDestination(const TargetBlogInfo& destination, const WorkingFolder& folder,
                                  const LineRewrite& rewrite = {});
ExportResult ExportForDestination(const TargetBlogInfo& destination, const LineRewrite& rewrite = {});

// What an export says of the characters it could not convert, in Japanese and in English (one
// sentence each, naming how many and the merged file's line of the first); empty when none.
struct UnconvertedNote {
  std::string japanese;
  std::string english;
};
UnconvertedNote NoteOnUnconverted(const UnconvertedCharacters& unconverted);

// The fixed message of an outcome, for exports that write the same file in another form.
std::string ExportMessage(ExportOutcome outcome);
// The message of Failed for an export that was writing fileName.
std::string ExportFailedMessage(std::string_view fileName);
