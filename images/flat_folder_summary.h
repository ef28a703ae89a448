// FlatFolderSummary: what a flat image folder holds before it is uploaded: how many files, how large, which were renamed, which are too large where.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image_manifest.h"
#include "target_blog.h"

struct FlatFolderSummary {
  struct File {
    std::string name;
    std::uint64_t size = 0;
  };
  struct Renamed {
    std::string address;  // the image's address
    std::string name;     // its file in the folder, not the address's own name
  };
  struct Destination {
    const TargetBlogInfo* row = nullptr;
    std::vector<File> over;  // the files larger than its limit (none when the limit is not known)
  };
  std::uint64_t files = 0;   // distinct files
  std::uint64_t bytes = 0;   // their sizes together
  File largest;
  std::vector<Renamed> renamed;  // in the manifest's order
  std::vector<Destination> destinations;
};

// The saved records of a flat folder's manifest (a file shared by two addresses counted once),
// weighed against each destination's imageFileLimit.
FlatFolderSummary SummarizeFlatFolder(const ImageManifest& manifest,
                                      std::span<const TargetBlogInfo> destinations = TargetBlogRows());

// The summary as the download prints it after its tally, Japanese and English on each line.
std::string FlatFolderSummaryText(const FlatFolderSummary& summary);
