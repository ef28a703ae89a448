// ArchivePageList: the dropped article pages, each a name and the folder it was dropped from, in sorted order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "collation.h"

struct DroppedPathParts {
  std::string folder;  // with its trailing separator, or empty
  std::string name;    // folder + name is the path again
};

// Cuts a dropped path (UTF-8) into folder and name. The last two characters are never a cut:
// a one-character file name keeps its folder's name in front of it (128/0, 128\0).
// Both "\" and "/" separate; no other character does.
DroppedPathParts SplitDroppedPath(std::string_view path);

class ArchivePageList {
 public:
  ArchivePageList();  // collation of the user's default locale
  ~ArchivePageList();
  ArchivePageList(ArchivePageList&&) noexcept;
  ArchivePageList& operator=(ArchivePageList&&) noexcept;

  // Splits the path, makes its folder the DropFolder, and puts the name at its place in
  // list order; the name keeps that folder. Accepts every path; never fails.
  void AddDroppedPath(std::string_view path);
  // A whole drop at once, in the drop's order: the same result as adding one by one.
  void AddDroppedPaths(std::span<const std::string> paths);
  // Takes the names at these positions in list order out of the list (positions past the end and
  // repeats count for nothing). The other names keep their order and their folders; DropFolder stays
  // the folder of the most recent addition.
  void RemoveAt(std::span<const std::size_t> positions);

  std::size_t Count() const { return order_.size(); }
  const std::string& NameAt(std::size_t index) const { return entries_[order_[index]].name; }
  // The folder the name at index was dropped from: a later drop from elsewhere does not move it.
  const std::string& FolderAt(std::size_t index) const { return folders_[entries_[order_[index]].folder]; }
  // Where the page at index lies: its own folder followed by its name.
  std::string PagePathAt(std::size_t index) const { return FolderAt(index) + NameAt(index); }
  // The folder of the most recent addition, empty before the first.
  const std::string& DropFolder() const;

 private:
  struct Entry {
    std::string name;
    std::string sortKey;   // the name's collation key
    std::uint32_t folder;  // index into folders_
  };
  std::uint32_t FolderIndexOf(std::string folder);

  std::unique_ptr<Collation> collation_;
  std::vector<std::string> folders_;  // the drops' folders, each once per run of additions from it
  std::vector<Entry> entries_;        // in the order of addition
  std::vector<std::uint32_t> order_;  // indices into entries_, in list order: cheap to insert into
  std::uint32_t dropFolder_ = 0;      // index into folders_ of the most recent addition's folder
};
