// ExportForTargetInParts: the export written as several whole import files, cut only after an entry's end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export_line_pass.h"
#include "final_export.h"
#include "target_blog.h"

struct SplitLimits {
  std::uint64_t maxEntries = 0;  // at most this many entries in one part; 0: no limit
  std::uint64_t maxBytes = 0;    // each part smaller than this; 0: no limit
};

struct ExportPart {
  std::string name;  // "divorez_uvodez-001.txt"
  std::uint64_t entries = 0;
  std::uint64_t bytes = 0;
  bool oversized = false;  // one entry alone that is larger than the limit
};

struct SplitExportResult {
  ExportOutcome outcome;
  std::string message;                    // the single export's message for the outcome, naming the part that failed
  std::vector<ExportPart> parts;          // for Exported, in order
  std::vector<std::string> removedStale;  // parts of an earlier split that were removed, in the order of their numbers
  std::string failedPath;                 // for NoMergedFile and Failed (UTF-8)
  std::string reason;
  UnconvertedCharacters unconverted;
};

// The name of part number (from 1) of count parts: the export file's name with "-001", "-002",
// ... before ".txt"; with 1,000 parts or more every number is as wide as the largest, so that
// the names sort in order.
std::string PartFileName(std::size_t number, std::size_t count = 0);

// Reads MergedFileName in the current directory and writes the parts beside it, each as the single
// export would write it. Every part is written under a temporary name first; only when all are
// written are they renamed into place, so a failure leaves the earlier files as they were. Then
// the files of PartFileName's form that are not among the new parts are removed.
// blockSize: how much of the merged file is read at a time (small ones for tests).
SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, std::size_t blockSize = kExportBlockSize,
                                         const LineRewrite& rewrite = {});

// The export of a destination's row, in parts or, as one part of unlimited size named
// ExportFileName, as the single export (which removes no parts).
enum class PartNaming { Numbered, SingleFile };
SplitExportResult ExportRowInParts(const TargetBlogInfo& destination, SplitLimits limits, PartNaming naming,
                                   std::size_t blockSize, const LineRewrite& rewrite);
