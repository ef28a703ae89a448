// ArchivePageList: the dropped article pages, each a name and the folder it was dropped from, in sorted order.
#include "archive_page_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The user's locale for collation. The C/POSIX locale names no language, and ICU's
// en_US_POSIX collation for it orders by code point with letter case as a primary
// difference; the root collation is the neutral order the list promises there.
icu::Locale CollationLocale() {
  const icu::Locale& locale = icu::Locale::getDefault();
  if (std::strcmp(locale.getBaseName(), "en_US_POSIX") == 0) return icu::Locale::getRoot();
  return locale;
}

std::unique_ptr<icu::Collator> MakeCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(CollationLocale(), status));
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  if (collator) {
    collator->setStrength(icu::Collator::SECONDARY);  // letter case ignored
    status = U_ZERO_ERROR;
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_OFF, status);  // 1000 before 128
  }
  return collator;
}

}  // namespace

struct ArchivePageList::Collation {
  std::unique_ptr<icu::Collator> collator = MakeCollator();
};

DroppedPathParts SplitDroppedPath(std::string_view path) {
  // The last two characters are never a cut. Separators are ASCII, and in UTF-8 no byte of
  // a longer character is ASCII, so once the two are stepped over, bytes can be searched.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(path.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(path.size(), INT32_MAX));
  std::int32_t searchEnd = length;
  for (int i = 0; i < 2 && searchEnd > 0; ++i) U8_BACK_1(bytes, 0, searchEnd);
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

std::string ArchivePageList::SortKeyOf(std::string_view name) const {
  const icu::Collator* collator = collation_ ? collation_->collator.get() : nullptr;
  if (!collator) return std::string(name);
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(name.data(), static_cast<std::int32_t>(std::min<std::size_t>(name.size(), INT32_MAX))));
  std::string key(64, '\0');
  std::int32_t needed = collator->getSortKey(text, reinterpret_cast<std::uint8_t*>(key.data()),
                                              static_cast<std::int32_t>(key.size()));
  if (needed > static_cast<std::int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(needed));
    needed = collator->getSortKey(text, reinterpret_cast<std::uint8_t*>(key.data()), needed);
  }
  // The key ends with a zero byte that plays no part in comparing.
  key.resize(needed > 0 ? static_cast<std::size_t>(needed - 1) : 0);
  return key;
}

const std::string& ArchivePageList::DropFolder() const {
  static const std::string none;
  return entries_.empty() ? none : folders_[entries_.back().folder];
}

// The pages of one drop share their folder, and so do those of one archive folder: one copy
// of it serves them all.
std::uint32_t ArchivePageList::FolderIndexOf(std::string folder) {
  if (folders_.empty() || folders_.back() != folder) folders_.push_back(std::move(folder));
  return static_cast<std::uint32_t>(folders_.size() - 1);
}

void ArchivePageList::AddDroppedPath(std::string_view path) {
  DroppedPathParts parts = SplitDroppedPath(path);
  const std::uint32_t folder = FolderIndexOf(std::move(parts.folder));
  std::string key = SortKeyOf(parts.name);
  // After its equals, as a later addition. Sort keys compare as unsigned bytes, which is
  // what std::string's comparison does.
  const auto place = std::upper_bound(order_.begin(), order_.end(), key,
                                      [this](const std::string& k, std::uint32_t i) { return k < entries_[i].sortKey; });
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
    std::string key = SortKeyOf(parts.name);
    const std::uint32_t folder = FolderIndexOf(std::move(parts.folder));
    entries_.push_back({std::move(parts.name), std::move(key), folder});
  }
  // A stable sort of the new names and a merge that puts the old ones first among equals give
  // exactly the order that inserting each one after its equals gives.
  const auto less = [this](std::uint32_t a, std::uint32_t b) { return entries_[a].sortKey < entries_[b].sortKey; };
  std::vector<std::uint32_t> added(paths.size());
  for (std::size_t i = 0; i < added.size(); ++i) added[i] = static_cast<std::uint32_t>(oldCount + i);
  std::stable_sort(added.begin(), added.end(), less);
  std::vector<std::uint32_t> merged;
  merged.reserve(order_.size() + added.size());
  std::merge(order_.begin(), order_.end(), added.begin(), added.end(), std::back_inserter(merged), less);
  order_ = std::move(merged);
}
