// A list of slots that only grows, touched through atomics alone, so that a signal handler may walk it at any moment.
#include "temporary_files.h"

#include <atomic>

// A list that only grows: a slot, once linked, is never unlinked or freed, so a handler that
// walks it while a save announces or withdraws meets no freed memory. A withdrawn slot is
// reused, so the list is as long as the most files ever written at one time (a split export's
// parts), not as long as the program's saves.
struct Slot {
  std::atomic<const NativePathChar*> path{nullptr};
  Slot* next = nullptr;  // set before the slot is linked, never changed after
};

namespace {

std::atomic<Slot*> gSlots{nullptr};
static_assert(std::atomic<const NativePathChar*>::is_always_lock_free && std::atomic<Slot*>::is_always_lock_free,
              "an interrupt handler walks the registry");

Slot* Claim(const NativePathChar* path) {
  for (Slot* slot = gSlots.load(); slot; slot = slot->next) {
    const NativePathChar* expected = nullptr;
    if (slot->path.compare_exchange_strong(expected, path)) return slot;
  }
  Slot* const fresh = new Slot;
  fresh->path.store(path);
  fresh->next = gSlots.load();
  while (!gSlots.compare_exchange_weak(fresh->next, fresh)) {
  }
  return fresh;
}

}  // namespace

void TemporaryFileNotice::Announce(const NativePathChar* path) {
  if (slot_) {
    slot_->path.store(path);
    return;
  }
  slot_ = Claim(path);
}

void TemporaryFileNotice::Withdraw() noexcept {
  if (!slot_) return;
  slot_->path.store(nullptr);
  slot_ = nullptr;
}

void ForEachTemporaryFileInProgress(void (*visit)(const NativePathChar* path)) noexcept {
  for (Slot* slot = gSlots.load(); slot; slot = slot->next) {
    if (const NativePathChar* path = slot->path.load()) visit(path);
  }
}
