// ArchivePageList: the dropped article pages, one folder for all and one name each, in sorted order.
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
  // list order. Accepts every path; never fails.
  void AddDroppedPath(std::string_view path);
  // A whole drop at once, in the drop's order: the same result as adding one by one.
  void AddDroppedPaths(std::span<const std::string> paths);

  std::size_t Count() const { return order_.size(); }
  const std::string& NameAt(std::size_t index) const { return entries_[order_[index]].name; }
  const std::string& DropFolder() const { return dropFolder_; }

 private:
  struct Entry {
    std::string name;
    std::string sortKey;  // the name's collation key
  };

  std::unique_ptr<Collation> collation_;
  std::string dropFolder_;
  std::vector<Entry> entries_;        // in the order of addition
  std::vector<std::uint32_t> order_;  // indices into entries_, in list order: cheap to insert into
};
