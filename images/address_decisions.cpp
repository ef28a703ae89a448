// AddressDecisions: what the export's rewrite decided for each address it met, by the address's key, in two arenas and one open table.
#include "address_decisions.h"

#include <bit>

AddressDecisions::AddressDecisions(std::size_t expected) : slots_(std::bit_ceil(2 * expected)) {}

std::optional<std::string_view> AddressDecisions::Get(std::string_view key,
                                                      const std::function<std::optional<std::string>()>& decide) {
  const std::size_t hash = std::hash<std::string_view>{}(key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at].used; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.hash == hash && Key(slot) == key) {
      if (slot.with == kLeft) return std::nullopt;
      return With(slot.with);
    }
  }
  // decide may not come back here: the slot found stays the one to fill.
  const std::optional<std::string> with = decide();
  Slot& slot = slots_[at];
  slot = {hash, keys_.size(), static_cast<std::uint32_t>(key.size()), kLeft, true};
  keys_ += key;
  if (with) {
    withText_ += *with;
    slot.with = static_cast<std::uint32_t>(withEnds_.size());
    withEnds_.push_back(withText_.size());
  }
  const std::optional<std::string_view> found = with ? std::optional(With(slot.with)) : std::nullopt;
  if (2 * ++count_ > slots_.size()) Grow();
  return found;
}

std::string_view AddressDecisions::With(std::uint32_t index) const {
  const std::size_t begin = index == 0 ? 0 : withEnds_[index - 1];
  return std::string_view(withText_).substr(begin, withEnds_[index] - begin);
}

void AddressDecisions::Grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.used) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].used) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}
