// ServerSilence: when a run of downloads stops because the server has stopped answering, and what the user is told then.
#include "server_silence.h"

bool WentUnanswered(const FetchResult& result) {
  if (VerdictOf(result) != FetchVerdict::Failed) return false;
  const HttpFailure failure = result.response.failure;
  // A failed verdict without a failure is a 429 or 5xx that the retries did not get past.
  return failure == HttpFailure::None || failure == HttpFailure::Timeout || failure == HttpFailure::Connection;
}

bool ServerSilence::StopsAfter(const FetchResult& result) {
  inARow_ = WentUnanswered(result) ? inARow_ + 1 : 0;
  return inARow_ >= kAddressesInARow;
}

std::string ServerSilenceText() {
  return "サーバーが応えなくなりました。同じコマンドをもう一度実行すると、止まったところから続けます。\n"
         "The server stopped answering: run the same command again to go on where it stopped.\n";
}
