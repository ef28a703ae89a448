// What one destination takes in one import: sizes of an entry's texts, of the file, and entries.
#pragma once

#include <cstdint>
#include <string_view>

struct ImportLimits {
  std::string_view limitsOf;  // the service whose documented limits these are ("はてなブログ")
  std::uint64_t maxBodyBytes = 0;          // 0: no known limit
  std::uint64_t maxExtendedBodyBytes = 0;
  std::uint64_t maxFileBytes = 0;          // the file must be smaller
  std::uint64_t maxEntries = 0;            // the file must hold fewer
  bool any() const { return maxBodyBytes || maxExtendedBodyBytes || maxFileBytes || maxEntries; }
};
