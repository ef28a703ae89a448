// AddressDecisions: what the export's rewrite decided for each address it met, by the address's key, in two arenas and one open table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A quarter of a million addresses cost two strings that grow, one vector of entries and one of
// slots: no allocation per address, none to free one by one at the end. A slot is 8 bytes, so
// that the table stays in the processor's cache where a miss would cost more than the rest.
class AddressDecisions {
 public:
  explicit AddressDecisions(std::size_t expected = 1 << 16);

  // The decision for key: the new address, or nullopt for one left as it stands. decide() runs
  // once per key, the first time it is asked for, and returns std::optional<std::string>; the
  // view lasts as long as this object.
  template <typename Decide>
  std::optional<std::string_view> Get(std::string_view key, Decide&& decide) {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    std::size_t at = 0;
    if (const Entry* known = Find(key, hash, at)) return WithOf(*known);
    // decide may not come back here: the slot found stays the one to fill.
    const std::optional<std::string> with = decide();
    return WithOf(Add(key, hash, at, with ? &*with : nullptr));
  }

 private:
  static constexpr std::uint32_t kLeft = UINT32_MAX;
  struct Entry {
    std::size_t keyAt;
    std::uint32_t keySize;
    std::uint32_t with;  // index in withEnds_ of the new address, or kLeft
  };

  // The entry of key, or nullptr with at the empty slot where it goes.
  const Entry* Find(std::string_view key, std::size_t hash, std::size_t& at) const;
  const Entry& Add(std::string_view key, std::size_t hash, std::size_t at, const std::string* with);
  std::optional<std::string_view> WithOf(const Entry& entry) const;
  static std::uint64_t SlotOf(std::size_t hash, std::size_t index) { return (hash >> 32 << 32) | (index + 1); }
  void Grow();

  std::vector<std::uint64_t> slots_;  // a power of two, at most half full: 0, or hash's top half and entry + 1
  std::vector<Entry> entries_;
  std::vector<std::size_t> hashes_;  // of each entry, for Grow
  std::string keys_;
  std::string withText_;
  std::vector<std::size_t> withEnds_;
};
