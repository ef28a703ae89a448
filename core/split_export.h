// ExportForTargetInParts: the export written as several whole import files, cut only after an entry's end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  std::string message;                    // the single export's message for the outcome
  std::vector<ExportPart> parts;          // for Exported, in order
  std::vector<std::string> removedStale;  // parts of an earlier, longer split that were removed
  std::string failedPath;                 // for NoMergedFile and Failed (UTF-8)
  std::string reason;
};

// The name of part number (from 1): the export file's name with "-001", "-002", ... before ".txt".
std::string PartFileName(std::size_t number);

// Reads MergedFileName in the folder and writes the parts beside it, each as the single export
// would write it. Every part is written under a temporary name first; only when all are written
// are they renamed into place, so a failure leaves the earlier files as they were. Then the files
// of exactly PartFileName's form numbered beyond the last part are removed from the folder. A
// folder that is not there is Failed as in the single export.
// blockSize: how much of the merged file is read at a time (small ones for tests).
SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, const WorkingFolder& folder,
                                         std::size_t blockSize = 1 << 20);
// The same in the current directory.
SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, std::size_t blockSize = 1 << 20);
