// The list order's collation through ICU: sort keys at secondary strength, compared as bytes.
#include "collation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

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

struct Collation::System {
  std::unique_ptr<icu::Collator> collator = MakeCollator();
};

Collation::Collation() : system_(std::make_unique<System>()) {}
Collation::~Collation() = default;

std::string Collation::KeyOf(std::string_view name) const {
  const icu::Collator* collator = system_->collator.get();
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

// Sort keys compare as unsigned bytes, which is what std::string's comparison does.
bool Collation::Less(const std::string& a, const std::string& b) const { return a < b; }
