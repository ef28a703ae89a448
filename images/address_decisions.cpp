// AddressDecisions: what the export's rewrite decided for each address it met, by the address's key, in two arenas and one open table.
#include "address_decisions.h"

#include <bit>

AddressDecisions::AddressDecisions(std::size_t expected) : slots_(std::bit_ceil(2 * expected)) {
  // Room asked for is not touched until it is used: a small export pays nothing for it, a large
  // one no copy of its keys at each doubling. The table itself is touched: it grows as it fills.
  keys_.reserve(4 * 64 * expected);
  entries_.reserve(4 * expected);
  hashes_.reserve(4 * expected);
}

const AddressDecisions::Entry* AddressDecisions::Find(std::string_view key, std::size_t hash, std::size_t& at) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t tag = hash >> 32;
  for (at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
    if (slots_[at] >> 32 != tag) continue;
    const Entry& entry = entries_[(slots_[at] & 0xFFFFFFFF) - 1];
    if (std::string_view(keys_).substr(entry.keyAt, entry.keySize) == key) return &entry;
  }
  return nullptr;
}

const AddressDecisions::Entry& AddressDecisions::Add(std::string_view key, std::size_t hash, std::size_t at,
                                                     const std::string* with) {
  Entry entry{keys_.size(), static_cast<std::uint32_t>(key.size()), kLeft};
  keys_ += key;
  if (with) {
    withText_ += *with;
    entry.with = static_cast<std::uint32_t>(withEnds_.size());
    withEnds_.push_back(withText_.size());
  }
  slots_[at] = SlotOf(hash, entries_.size());
  entries_.push_back(entry);
  hashes_.push_back(hash);
  if (2 * entries_.size() > slots_.size()) Grow();
  return entries_.back();
}

std::optional<std::string_view> AddressDecisions::WithOf(const Entry& entry) const {
  if (entry.with == kLeft) return std::nullopt;
  const std::size_t begin = entry.with == 0 ? 0 : withEnds_[entry.with - 1];
  return std::string_view(withText_).substr(begin, withEnds_[entry.with] - begin);
}

void AddressDecisions::Grow() {
  slots_.assign(2 * slots_.size(), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    std::size_t at = hashes_[index] & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = SlotOf(hashes_[index], index);
  }
}
