// A drop's folders opened up: each dropped folder stands for the article pages (files named "0") below it.
#pragma once

#include <span>
#include <string>
#include <vector>

// The drop's paths (UTF-8) in their order, with every path that names a folder replaced by the
// regular files named "0" at any depth below it, in the order of their paths. Links below the
// folder (symbolic links, junctions) are neither entered nor taken, so the walk never leaves it.
// A folder without such a file gives nothing. A folder on the way that cannot be read follows its
// folder's pages as a path of its own (the dropped folder as it was dropped), so that the merge stops
// on it and names it instead of leaving its pages out unseen. Any other path stays as it is.
std::vector<std::string> PathsWithFolderPages(std::span<const std::string> paths);
