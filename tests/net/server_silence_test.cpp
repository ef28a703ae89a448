// Which results of an address count as the server not answering, and how many in a row stop a run.
#include "server_silence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds fetch results by hand, with no server or client, and feeds them to the two rules that end
// a run early: which result counts as no answer, and how many of those in a row stop the run. The
// default of 5 tries is that of an address whose retries ran out; rows that end at the first try
// say so.
FetchResult Result(HttpFailure failure, int status, int tries = 5) {
  FetchResult result;
  result.response.failure = failure;
  result.response.status = status;
  result.tries = tries;
  return result;
}

struct SilenceCase {
  std::string name;
  FetchResult result;
  bool unanswered;
};

// An error status counts as silence although the server did reply. The 429 row counts after a
// single try, because its wait was too long to retry. Faults on this side, such as a full disk,
// and refusals such as 403 do not count.
TEST(ServerSilence, OnlyWhatTheRetriesCouldNotGetPastIsNoAnswer) {
  const std::vector<SilenceCase> cases = {
      {"timeout", Result(HttpFailure::Timeout, 0), true},
      {"refused or dropped", Result(HttpFailure::Connection, 0), true},
      {"503 at the last try", Result(HttpFailure::None, 503), true},
      {"500 at the last try", Result(HttpFailure::None, 500), true},
      {"429 asking too long a wait", Result(HttpFailure::None, 429, 1), true},
      {"200", Result(HttpFailure::None, 200, 1), false},
      {"404", Result(HttpFailure::None, 404, 1), false},
      {"403", Result(HttpFailure::None, 403, 1), false},
      {"redirect loop", Result(HttpFailure::TooManyRedirects, 302, 1), false},
      {"certificate not trusted", Result(HttpFailure::Tls, 0, 1), false},
      {"full disk", Result(HttpFailure::SinkRefused, 200, 1), false},
      {"address the client cannot ask for", Result(HttpFailure::BadAddress, 0, 1), false},
  };
  for (const SilenceCase& row : cases) EXPECT_EQ(WentUnanswered(row.result), row.unanswered) << row.name;
}

TEST(ServerSilence, ThreeInARowStopAndAnyAnswerStartsTheCountAgain) {
  const FetchResult none = Result(HttpFailure::Connection, 0);
  const FetchResult answer = Result(HttpFailure::None, 404, 1);
  ServerSilence silence;
  // Two silent results, then a 404 that clears the count; the next two make 1 and 2 again, and the
  // third stops the run. Without the clearing, the fourth step would already stop it.
  const std::vector<std::pair<FetchResult, bool>> steps = {
      {none, false}, {none, false}, {answer, false}, {none, false}, {none, false}, {none, true}};
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(silence.StopsAfter(steps[i].first), steps[i].second) << i;
}

}  // namespace
