// FlatFolderSummary: what a flat image folder holds before it is uploaded: how many files, how large, which were renamed, which are too large where.
#include "flat_folder_summary.h"

#include <unordered_set>

#include "flat_image_names.h"
#include "number_text.h"

// Goes through the manifest's saved records once, gathering totals, renamed files and, for each
// destination, the files over its limit; the second function turns that result into text. Records
// are per address while totals are per file, so the set of counted paths keeps a shared file from
// being added twice.
FlatFolderSummary SummarizeFlatFolder(const ImageManifest& manifest, std::span<const TargetBlogInfo> destinations) {
  FlatFolderSummary summary;
  // Only a pointer to the row is kept, so the destinations must outlive the summary.
  for (const TargetBlogInfo& row : destinations) summary.destinations.push_back({&row, {}});
  std::unordered_set<std::string> counted;
  for (const ImageRecord& record : manifest.records()) {
    if (record.state != ImageState::Saved) continue;
    // Stands before the duplicate check, so each address that shares a renamed file gets its own
    // line. An address with no flat name compares unequal and is listed too.
    if (FlatNameOf(record.address) != record.path) summary.renamed.push_back({record.address, record.path});
    if (!counted.insert(record.path).second) continue;
    ++summary.files;
    summary.bytes += record.size;
    // The empty name lets a first file of 0 bytes become the largest; among equal sizes the
    // earliest stays.
    if (record.size > summary.largest.size || summary.largest.name.empty()) summary.largest = {record.path, record.size};
    for (FlatFolderSummary::Destination& destination : summary.destinations) {
      const std::uint64_t limit = destination.row->imageFileLimit;
      // A limit of 0 means unknown and puts no file in the list; a file of exactly the limit still
      // fits.
      if (limit != 0 && record.size > limit) destination.over.push_back({record.path, record.size});
    }
  }
  return summary;
}

std::string FlatFolderSummaryText(const FlatFolderSummary& summary) {
  std::string text = "アップロードするファイル / files to upload: " + Grouped(summary.files) + "、合計 / in all " +
                     Grouped(summary.bytes) + " バイト / bytes\n";
  if (summary.files != 0)
    text += "いちばん大きいファイル / largest file: " + summary.largest.name + " (" + Grouped(summary.largest.size) +
            " バイト / bytes)\n";
  if (!summary.renamed.empty()) {
    text += "名前を変えたファイル（同じ名前の別の画像があるため）/ files renamed (another image has the same name): " +
            Grouped(summary.renamed.size()) + "\n";
    for (const FlatFolderSummary::Renamed& renamed : summary.renamed) text += "  " + renamed.name + "  <-  " + renamed.address + "\n";
  }
  for (const FlatFolderSummary::Destination& destination : summary.destinations) {
    const std::uint64_t limit = destination.row->imageFileLimit;
    text += std::string(destination.row->caption) + ": ";
    if (limit == 0) {
      text += "1 ファイルの上限は不明 / the limit of one file is not known\n";
      continue;
    }
    text += "上限 / limit " + Grouped(limit) + " バイト / bytes, 超えるファイル / files over it: " +
            Grouped(destination.over.size()) + "\n";
    for (const FlatFolderSummary::File& file : destination.over)
      text += "  " + file.name + " (" + Grouped(file.size) + ")\n";
  }
  return text;
}
