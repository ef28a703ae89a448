// The list order's collation through Windows: CompareStringEx under the user's locale, as a sorted list box.
#include "collation.h"

#include <windows.h>

#include <climits>

#include "windows_text.h"

// Nothing to hold: the system keeps the user's locale.
struct Collation::System {};

Collation::Collation() : system_(std::make_unique<System>()) {}
Collation::~Collation() = default;

// The key is the name in UTF-16, its code units kept in the string's bytes.
std::string Collation::KeyOf(std::string_view name) const {
  const std::wstring wide = WideFromUtf8(name);
  return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

namespace {

const wchar_t* Units(const std::string& key) { return reinterpret_cast<const wchar_t*>(key.data()); }
int UnitCount(const std::string& key) {
  const std::size_t count = key.size() / sizeof(wchar_t);
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

}  // namespace

bool Collation::Less(const std::string& a, const std::string& b) const {
  // NORM_IGNORECASE alone: no SORT_DIGITSASNUMBERS, so digits compare as characters.
  const int order = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, Units(a), UnitCount(a), Units(b),
                                    UnitCount(b), nullptr, nullptr, 0);
  if (order == 0) return a < b;  // only if the system cannot compare: still one consistent order
  return order == CSTR_LESS_THAN;
}
