// FileIdentity: one file on its volume, the same whatever path, link or spelling led to it.
#pragma once

#include <compare>
#include <cstdint>

struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;

  auto operator<=>(const FileIdentity&) const = default;
};
