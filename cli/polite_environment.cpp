// The pace of the downloading commands from the environment.
#include "polite_environment.h"

#include <cstdlib>

#include "text_toolkit.h"

void MillisecondsFromEnvironment(const char* name, std::chrono::milliseconds& value) {
  const char* text = std::getenv(name);
  if (!text) return;
  if (const auto milliseconds = DecimalNumber(text, INT64_MAX)) value = std::chrono::milliseconds(*milliseconds);
}

void ApplyPaceFromEnvironment(PoliteOptions& options) {
  MillisecondsFromEnvironment("HAKOBINGER_RETRY_BASE_MS", options.retryBase);
  MillisecondsFromEnvironment("HAKOBINGER_HTTP_TIMEOUT_MS", options.timeout);
}
