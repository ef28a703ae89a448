// The pace of the downloading commands from the environment.
#include "polite_environment.h"

#include <cstdlib>

namespace {

void FromEnvironment(const char* name, std::chrono::milliseconds& value) {
  const char* text = std::getenv(name);
  if (!text || !*text) return;
  char* end = nullptr;
  const long long milliseconds = std::strtoll(text, &end, 10);
  if (*end == '\0' && milliseconds >= 0) value = std::chrono::milliseconds(milliseconds);
}

}  // namespace

void ApplyPaceFromEnvironment(PoliteOptions& options) {
  FromEnvironment("HAKOBINGER_RETRY_BASE_MS", options.retryBase);
  FromEnvironment("HAKOBINGER_HTTP_TIMEOUT_MS", options.timeout);
}
