// ArchivePageList: the dropped article pages, one folder for all and one name each, in sorted order.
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

namespace {
// Sort keys compare as unsigned bytes, which is what std::string's comparison does.
bool KeyLess(const std::string& a, const std::string& b) { return a < b; }
}  // namespace

void ArchivePageList::AddDroppedPath(std::string_view path) {
  DroppedPathParts parts = SplitDroppedPath(path);
  dropFolder_ = std::move(parts.folder);
  Entry entry{std::move(parts.name), {}};
  entry.sortKey = SortKeyOf(entry.name);
  // After its equals, as a later addition.
  const auto place = std::upper_bound(names_.begin(), names_.end(), entry.sortKey,
                                      [](const std::string& key, const Entry& e) { return KeyLess(key, e.sortKey); });
  names_.insert(place, std::move(entry));
}

void ArchivePageList::AddDroppedPaths(std::span<const std::string> paths) {
  if (paths.empty()) return;
  const std::size_t oldCount = names_.size();
  names_.reserve(oldCount + paths.size());
  for (const std::string& path : paths) {
    DroppedPathParts parts = SplitDroppedPath(path);
    Entry entry{std::move(parts.name), {}};
    entry.sortKey = SortKeyOf(entry.name);
    names_.push_back(std::move(entry));
    if (&path == &paths.back()) dropFolder_ = std::move(parts.folder);
  }
  // Stable sort and merge keep equal names in the order of addition, exactly as inserting
  // each one after its equals does.
  const auto less = [](const Entry& a, const Entry& b) { return KeyLess(a.sortKey, b.sortKey); };
  const auto middle = names_.begin() + static_cast<std::ptrdiff_t>(oldCount);
  std::stable_sort(middle, names_.end(), less);
  std::inplace_merge(names_.begin(), middle, names_.end(), less);
}
