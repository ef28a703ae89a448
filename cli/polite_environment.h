// The pace of the downloading commands from the environment: the tests' fast retries and short timeouts.
#pragma once

#include "polite_fetcher.h"

// HAKOBINGER_RETRY_BASE_MS and HAKOBINGER_HTTP_TIMEOUT_MS, whole milliseconds, when set.
void ApplyPaceFromEnvironment(PoliteOptions& options);
// The variable's whole milliseconds (digits only) into value, when it is set to such.
void MillisecondsFromEnvironment(const char* name, std::chrono::milliseconds& value);
