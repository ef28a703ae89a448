// AddressDecisions: what the export's rewrite decided for each address it met, by the address's key, in two arenas and one open table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A quarter of a million addresses cost two strings that grow and one vector of slots: no
// allocation per address, none to free one by one at the end.
class AddressDecisions {
 public:
  explicit AddressDecisions(std::size_t expected = 1 << 16);

  // The decision for key: the new address, or nullopt for one left as it stands. decide runs
  // once per key, the first time it is asked for; the view lasts as long as this object.
  std::optional<std::string_view> Get(std::string_view key,
                                      const std::function<std::optional<std::string>()>& decide);

 private:
  static constexpr std::uint32_t kLeft = UINT32_MAX;
  struct Slot {
    std::size_t hash = 0;
    std::size_t keyAt = 0;
    std::uint32_t keySize = 0;
    std::uint32_t with = kLeft;  // index in withEnds_ of the new address
    bool used = false;
  };

  std::string_view Key(const Slot& slot) const { return std::string_view(keys_).substr(slot.keyAt, slot.keySize); }
  std::string_view With(std::uint32_t index) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::size_t count_ = 0;
  std::string keys_;
  std::string withText_;
  std::vector<std::size_t> withEnds_;
};
