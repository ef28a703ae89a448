// Names kept in the collation's order as they come (a stable merge of each drop); a path cut at its last separator, stepping back by whole characters.
#include "archive_page_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "collation.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Steps back over one UTF-8 character that ends before end; a stray continuation byte is a
// character of its own, as a decoder that replaces bad bytes with U+FFFD would count it.
std::int32_t StepBackOneCharacter(const std::uint8_t* bytes, std::int32_t end) {
  std::int32_t start = end - 1;
  for (std::int32_t back = 1; back < 4 && start > 0 && (bytes[start] & 0xC0) == 0x80; ++back) --start;
  const std::uint8_t lead = bytes[start];
  const std::int32_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return start + length == end ? start : end - 1;
}

}  // namespace

DroppedPathParts SplitDroppedPath(std::string_view path) {
  // The last two characters are never a cut. Separators are ASCII, and in UTF-8 no byte of
  // a longer character is ASCII, so once the two are stepped over, bytes can be searched.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(path.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(path.size(), INT32_MAX));
  std::int32_t searchEnd = length;
  for (int i = 0; i < 2 && searchEnd > 0; ++i) searchEnd = StepBackOneCharacter(bytes, searchEnd);
  for (std::int32_t i = searchEnd; i > 0; --i) {
    if (IsSeparator(path[static_cast<std::size_t>(i - 1)])) {
      const auto cut = static_cast<std::size_t>(i);
      return {std::string(path.substr(0, cut)), std::string(path.substr(cut))};
    }
  }
  return {std::string(), std::string(path)};
}

ArchivePageList::ArchivePageList() : collation_(std::make_unique<Collation>()) {}
ArchivePageList::~ArchivePageList() = default;
ArchivePageList::ArchivePageList(ArchivePageList&&) noexcept = default;
ArchivePageList& ArchivePageList::operator=(ArchivePageList&&) noexcept = default;

const std::string& ArchivePageList::DropFolder() const {
  static const std::string none;
  return folders_.empty() ? none : folders_[dropFolder_];
}

// The pages of one drop share their folder, and so do those of one archive folder: one copy
// of it serves them all.
std::uint32_t ArchivePageList::FolderIndexOf(std::string folder) {
  if (folders_.empty() || folders_.back() != folder) folders_.push_back(std::move(folder));
  dropFolder_ = static_cast<std::uint32_t>(folders_.size() - 1);
  return dropFolder_;
}

void ArchivePageList::AddDroppedPath(std::string_view path) {
  DroppedPathParts parts = SplitDroppedPath(path);
  const std::uint32_t folder = FolderIndexOf(std::move(parts.folder));
  std::string key = collation_->KeyOf(parts.name);
  // After its equals, as a later addition.
  const auto place = std::upper_bound(order_.begin(), order_.end(), key,
                                      [this](const std::string& k, std::uint32_t i) { return collation_->Less(k, entries_[i].sortKey); });
  const auto index = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back({std::move(parts.name), std::move(key), folder});
  order_.insert(place, index);
}

void ArchivePageList::AddDroppedPaths(std::span<const std::string> paths) {
  if (paths.empty()) return;
  const std::size_t oldCount = entries_.size();
  entries_.reserve(oldCount + paths.size());
  for (const std::string& path : paths) {
    DroppedPathParts parts = SplitDroppedPath(path);
    std::string key = collation_->KeyOf(parts.name);
    const std::uint32_t folder = FolderIndexOf(std::move(parts.folder));
    entries_.push_back({std::move(parts.name), std::move(key), folder});
  }
  // A stable sort of the new names and a merge that puts the old ones first among equals give
  // exactly the order that inserting each one after its equals gives.
  const auto less = [this](std::uint32_t a, std::uint32_t b) { return collation_->Less(entries_[a].sortKey, entries_[b].sortKey); };
  std::vector<std::uint32_t> added(paths.size());
  for (std::size_t i = 0; i < added.size(); ++i) added[i] = static_cast<std::uint32_t>(oldCount + i);
  std::stable_sort(added.begin(), added.end(), less);
  std::vector<std::uint32_t> merged;
  merged.reserve(order_.size() + added.size());
  std::merge(order_.begin(), order_.end(), added.begin(), added.end(), std::back_inserter(merged), less);
  order_ = std::move(merged);
}

void ArchivePageList::RemoveAt(std::span<const std::size_t> positions) {
  std::vector<bool> removed(entries_.size(), false);
  bool any = false;
  for (const std::size_t position : positions) {
    if (position >= order_.size()) continue;
    removed[order_[position]] = true;
    any = true;
  }
  if (!any) return;
  // The kept entries move down over the gaps; the order follows them to their new indices.
  std::vector<std::uint32_t> moved(entries_.size());
  std::uint32_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (removed[i]) continue;
    moved[i] = kept;
    if (kept != i) entries_[kept] = std::move(entries_[i]);
    ++kept;
  }
  entries_.erase(entries_.begin() + kept, entries_.end());
  std::vector<std::uint32_t> order;
  order.reserve(kept);
  for (const std::uint32_t index : order_)
    if (!removed[index]) order.push_back(moved[index]);
  order_ = std::move(order);
}
