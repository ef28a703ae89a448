// The process-wide slot that holds the current platform.
#include "platform.h"

#include <cstdlib>

namespace {
Platform* current = nullptr;
}  // namespace

Platform& CurrentPlatform() {
  // A page call with no platform set is a wiring fault of the program, never a user's doing.
  if (current == nullptr) std::abort();
  return *current;
}

void SetCurrentPlatform(Platform& platform) { current = &platform; }
