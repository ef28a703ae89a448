// The temporary files that saves are writing now, for an interrupt handler that must remove them all.
#pragma once

#include <filesystem>

using NativePathChar = std::filesystem::path::value_type;

// Holds one path in the registry from Announce until Withdraw (or the end of its life). The path
// is not copied: its text must stay as it is while it is announced.
class TemporaryFileNotice {
 public:
  TemporaryFileNotice() = default;
  TemporaryFileNotice(const TemporaryFileNotice&) = delete;
  TemporaryFileNotice& operator=(const TemporaryFileNotice&) = delete;
  ~TemporaryFileNotice() { Withdraw(); }

  // Replaces what this notice announced before.
  void Announce(const NativePathChar* path);
  void Withdraw() noexcept;

 private:
  struct Slot* slot_ = nullptr;
};

// Calls visit with the native path of every temporary file announced now. Only lock-free loads:
// a signal handler may call it, whatever the interrupted code was doing with the registry.
void ForEachTemporaryFileInProgress(void (*visit)(const NativePathChar* path)) noexcept;
