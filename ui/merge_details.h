// The details of the step 6 page's message: where the merged file went, and which pages no importer takes.
#pragma once

#include <cstddef>
#include <string>

#include "archive_merge.h"

// A box of a screen's height: the count after them still gives the whole number.
inline constexpr std::size_t kPageFindingsListed = 20;

// For Merged the merged file's full path, for Failed the failing file and the reason; then, when
// pages held findings, an empty line, "警告：" path and the reason for each of the first
// kPageFindingsListed, how many more there were; the warning of pages merged more than once with
// the first kPageFindingsListed of them; and the count of warnings.
std::string MergeDetails(const MergeResult& result);
