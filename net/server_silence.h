// ServerSilence: when a run of downloads stops because the server has stopped answering, and what the user is told then.
#pragma once

#include <string>

#include "polite_fetcher.h"

// The tries of one address were used up on what retries are for, and none got an answer worth
// keeping: refused, timed out or dropped connections, or a 429 or 5xx at the last try. A 404, a
// refusal, a redirect loop or a certificate the system does not trust is an answer.
bool WentUnanswered(const FetchResult& result);

// Counts the addresses in a row that went unanswered. Once there are kAddressesInARow, the
// server is taken for gone: the run stops, keeps what it has, and the next run goes on from there
// (otherwise every address left would cost a whole round of retries).
class ServerSilence {
 public:
  static constexpr int kAddressesInARow = 3;
  // The result of one address that was requested; true when the run should stop after it.
  bool StopsAfter(const FetchResult& result);

 private:
  int inARow_ = 0;
};

// Why the run stopped and how to go on, in Japanese and English, one LF-ended line each.
std::string ServerSilenceText();
