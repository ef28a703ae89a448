// The polite fetcher over the system's HTTP client, against a local server that serves a table of faults.
#include "polite_fetcher.h"

#include <gtest/gtest.h>

#include <set>

#include "fault_server.h"
#include "string_sink.h"

namespace {

using std::chrono::milliseconds;

// The fetcher's waits are recorded, not slept: its clock moves on by each wait instead.
struct Fetching {
  // The fetcher from Make() is given this client, and its callbacks capture this, so a Fetching
  // has to stay in place and outlive its fetcher. Tests change options before they call Make().
  std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  std::vector<milliseconds> sleeps;
  // The sum of all recorded waits; clearing sleeps leaves it alone, so the fetcher's clock does
  // not jump back.
  milliseconds slept{0};
  PoliteOptions options;
  Fetching() {
    // With no wait between requests, sleeps holds just the waits that a test provokes, such as
    // back-off, Retry-After or the least gap.
    options.wait = milliseconds(0);
    options.retryBase = milliseconds(20);
    options.timeout = milliseconds(1000);
  }
  PoliteFetcher Make() {
    // The second callback is the real steady clock plus the recorded waits: after a recorded wait
    // of 2000 ms the fetcher sees two seconds gone at once. Real request time still counts too, so
    // the tests compare waits with ranges and not with exact values.
    return PoliteFetcher(
        *client, options,
        [this](milliseconds delay) {
          sleeps.push_back(delay);
          slept += delay;
        },
        [this] { return std::chrono::steady_clock::now() + slept; });
  }
};


struct FaultCase {
  std::string name;
  std::string path;
  // Served in order, with the last one repeating: server_error_five_times lists a single 500 and
  // expects five failed tries.
  std::vector<FaultReply> replies;
  FetchVerdict verdict;
  int tries;
  bool bodyIsImage;  // the sink ends with the image's bytes
  // Requests that reach this path within one try. It differs from 1 in the redirect loop, where
  // the first request and each followed redirect hit the same path, 1 + kMaxRedirects in all,
  // though the loop counts as one try.
  int hitsPerTry = 1;
};

// GoogleTest finds this by its name and prints the row's name in place of the raw bytes of the
// struct.
void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

const std::string kImage = ImageBytes("jpeg", 5000, 7);

std::vector<FaultCase> FaultCases() {
  // The delay is well over the 1000 ms timeout set in Fetching, so the first try ends by timeout.
  const FaultReply timeout = SlowReply(kImage, milliseconds(2600));
  // The next try must start with an empty sink: the row expects exactly the image at the end, not
  // the cut piece followed by the whole.
  const FaultReply dropped = CutReply(kImage, 1000);
  const FaultReply gzip = GzipReply(kImage);
  return {
      {"retry_after_429", "/a/429.jpg", {StatusReply(429, {{"Retry-After", "1"}}), BodyReply(kImage)}, FetchVerdict::Answered, 2, true},
      {"unavailable_then_ok", "/a/503.jpg", {StatusReply(503), BodyReply(kImage)}, FetchVerdict::Answered, 2, true},
      {"server_error_five_times", "/a/500.jpg", {StatusReply(500)}, FetchVerdict::Failed, 5, false},
      {"timeout_then_ok", "/a/slow.jpg", {timeout, BodyReply(kImage)}, FetchVerdict::Answered, 2, true},
      {"dropped_mid_body_then_ok", "/a/cut.jpg", {dropped, BodyReply(kImage)}, FetchVerdict::Answered, 2, true},
      {"dropped_every_time", "/a/cut-always.jpg", {dropped}, FetchVerdict::Failed, 5, false},
      {"redirect_loop", "/a/loop.jpg", {StatusReply(302, {{"Location", "/a/loop.jpg"}})}, FetchVerdict::Failed, 1, false,
       1 + kMaxRedirects},
      {"redirect_to_image", "/a/moved.jpg", {StatusReply(301, {{"Location", "/b/moved.jpg"}})}, FetchVerdict::Answered, 1, true},
      {"not_found", "/a/404.jpg", {StatusReply(404)}, FetchVerdict::Gone, 1, false},
      {"gone", "/a/410.jpg", {StatusReply(410)}, FetchVerdict::Gone, 1, false},
      {"forbidden", "/a/403.jpg", {StatusReply(403)}, FetchVerdict::Refused, 1, false},
      {"gzip_body", "/a/gzip.jpg", {gzip}, FetchVerdict::Answered, 1, true},
      {"japanese_name", "/a/日本語の画像.jpg", {BodyReply(kImage)}, FetchVerdict::Answered, 1, true},
  };
}

class FaultTable : public testing::TestWithParam<FaultCase> {};

// "/a/日本語.jpg" as a client sends it: every byte outside ASCII percent-encoded.
std::string Encoded(const std::string& path) {
  std::string out;
  for (const char c : path) {
    // char may be signed, and then a byte such as 0xE6 would be negative, pass the test for ASCII
    // and be copied unencoded.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    // High half first: 0xE6 gives 14 and 6, so "%E6", and 日 (E6 97 A5) becomes "%E6%97%A5".
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

TEST_P(FaultTable, EndsAsTheTableSays) {
  const FaultCase& row = GetParam();
  FaultServer server;
  // Registered and counted under the plain path, while the request below carries the
  // percent-encoded one.
  server.Add(row.path, row.replies);
  // The target for redirect_to_image. Requests to it are not counted under row.path, so that row
  // still expects one hit.
  server.Add("/b/moved.jpg", {BodyReply(kImage)});
  Fetching fetching;
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  const FetchResult result = fetcher.Fetch(server.base() + Encoded(row.path), sink);
  EXPECT_EQ(VerdictOf(result), row.verdict) << result.response.failureText;
  EXPECT_EQ(result.tries, row.tries);
  // Five tries at one hit each make 5 for the repeated 500; the redirect loop makes 1 try times 1
  // + kMaxRedirects.
  EXPECT_EQ(server.hits(row.path), row.tries * row.hitsPerTry);
  if (row.bodyIsImage) {
    EXPECT_EQ(sink.text, kImage);
  }
}

// GoogleTest accepts just letters, digits and underscores here and needs each name to be unique,
// which holds for new rows too.
std::string CaseName(const testing::TestParamInfo<FaultCase>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Faults, FaultTable, testing::ValuesIn(FaultCases()), CaseName);

TEST(PoliteFetcher, RetryAfterIsWaitedAndBackOffDoubles) {
  FaultServer server;
  server.Add("/after.jpg", {StatusReply(429, {{"Retry-After", "3"}}), BodyReply(kImage)});
  server.Add("/errors.jpg", {StatusReply(500)});
  Fetching fetching;
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  fetcher.Fetch(server.base() + "/after.jpg", sink);
  ASSERT_EQ(fetching.sleeps.size(), 1u);
  // Three seconds were asked for. The lower limit leaves 100 ms for real time that passes between
  // the answer and the wait.
  EXPECT_GE(fetching.sleeps[0], milliseconds(2900));
  EXPECT_LE(fetching.sleeps[0], milliseconds(3000));

  fetching.sleeps.clear();
  fetcher.Fetch(server.base() + "/errors.jpg", sink);
  // Five tries have four gaps; nothing is waited after the last failure.
  ASSERT_EQ(fetching.sleeps.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Doubles from retryBase: 20, 40, 80 and 160 ms. The lower limit allows for real time already
    // gone by, the upper for rounding.
    const milliseconds expected(20 << i);
    EXPECT_GE(fetching.sleeps[i], expected - milliseconds(15)) << i;
    EXPECT_LE(fetching.sleeps[i], expected + milliseconds(1)) << i;
  }
}

// A host's Crawl-delay: every try, retries too, starts that long after the last one ended; zero lifts it.
TEST(PoliteFetcher, TheLeastGapSpacesEveryTryUntilLifted) {
  FaultServer server;
  server.Add("/one.jpg", {BodyReply(kImage)});
  server.Add("/flaky.jpg", {StatusReply(500), BodyReply(kImage)});
  Fetching fetching;
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  fetcher.Fetch(server.base() + "/one.jpg", sink);
  // Set after a request has already ended, and the next one must still keep its distance from it.
  fetcher.SetLeastGap(milliseconds(2000));
  fetcher.Fetch(server.base() + "/one.jpg", sink);
  fetcher.Fetch(server.base() + "/flaky.jpg", sink);  // the retry after 20 ms of back-off waits the gap
  // One wait each for the second /one.jpg, the first try of /flaky.jpg and its retry. The very
  // first fetch came before the gap was set and waited for nothing.
  ASSERT_EQ(fetching.sleeps.size(), 3u);
  for (const milliseconds sleep : fetching.sleeps) {
    EXPECT_GE(sleep, milliseconds(1800));
    EXPECT_LE(sleep, milliseconds(2000));
  }
  fetching.sleeps.clear();
  fetcher.SetLeastGap(milliseconds(0));
  fetcher.Fetch(server.base() + "/one.jpg", sink);
  EXPECT_TRUE(fetching.sleeps.empty());
}

TEST(PoliteFetcher, ARetryAfterLongerThanWeWaitFailsAtOnce) {
  FaultServer server;
  server.Add("/later.jpg", {StatusReply(503, {{"Retry-After", "86400"}}), BodyReply(kImage)});
  Fetching fetching;
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  // The server asks for a day. Its second reply would succeed, so a single try shows that the
  // fetcher gave up without coming back early.
  const FetchResult result = fetcher.Fetch(server.base() + "/later.jpg", sink);
  EXPECT_EQ(VerdictOf(result), FetchVerdict::Failed);
  EXPECT_EQ(result.tries, 1);
  EXPECT_TRUE(fetching.sleeps.empty());
}

TEST(PoliteFetcher, WaitsBetweenRequestsWithVariation) {
  FaultServer server;
  server.Add("/one.jpg", {BodyReply(kImage)});
  Fetching fetching;
  fetching.options.wait = milliseconds(200);
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  for (int i = 0; i < 6; ++i) fetcher.Fetch(server.base() + "/one.jpg", sink);
  // Six fetches have five pauses between them.
  ASSERT_EQ(fetching.sleeps.size(), 5u);  // none before the first
  std::set<long long> distinct;
  for (const milliseconds sleep : fetching.sleeps) {
    EXPECT_GE(sleep, milliseconds(180));
    EXPECT_LE(sleep, milliseconds(300));
    // Sorts the waits into steps of 5 ms, so that 203 and 204 both count as 40 and a difference
    // that small is not taken for variation.
    distinct.insert(sleep.count() / 5);
  }
  EXPECT_GT(distinct.size(), 1u);
}

TEST(HttpClient, KeepsOneConnectionAliveAndNamesItself) {
  FaultServer server;
  server.Add("/k.jpg", {BodyReply(kImage)});
  Fetching fetching;
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  for (int i = 0; i < 20; ++i) fetcher.Fetch(server.base() + "/k.jpg", sink);
  const std::vector<SeenRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 20u);
  std::set<int> ports;
  for (const SeenRequest& request : seen) {
    // The client's own port as the server sees it. A new connection would normally come from
    // another port, so one distinct value over 20 requests means that the connection was kept.
    ports.insert(request.remotePort);
    EXPECT_TRUE(request.userAgent.starts_with("hakobinger-cli/")) << request.userAgent;
    EXPECT_NE(request.acceptEncoding.find("gzip"), std::string::npos) << request.acceptEncoding;
  }
  EXPECT_EQ(ports.size(), 1u);
}

TEST(HttpClient, ARefusedConnectionIsAFailureOfItsOwn) {
  int port = 0;
  {
    // Lives just long enough to be given a port. Once the block ends nothing listens there, and a
    // connection to it is refused.
    FaultServer gone;
    port = gone.port();
  }
  Fetching fetching;
  fetching.options.maxTries = 2;
  PoliteFetcher fetcher = fetching.Make();
  StringSink sink;
  const FetchResult result = fetcher.Fetch("http://127.0.0.1:" + std::to_string(port) + "/x.jpg", sink);
  EXPECT_EQ(result.response.failure, HttpFailure::Connection) << result.response.failureText;
  // A refused connection is tried again like other passing failures, up to maxTries.
  EXPECT_EQ(result.tries, 2);
}

TEST(RetryAfter, ReadsSecondsAndDates) {
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(784111777));  // Sun, 06 Nov 1994 08:49:37 GMT
  EXPECT_EQ(RetryAfterDelay("120", now), milliseconds(120000));
  // One minute after now; the next line's date is nine minutes before it and gives zero, not a
  // negative delay.
  EXPECT_EQ(RetryAfterDelay("Sun, 06 Nov 1994 08:50:37 GMT", now), milliseconds(60000));
  EXPECT_EQ(RetryAfterDelay("Sun, 06 Nov 1994 08:40:37 GMT", now), milliseconds(0));
  EXPECT_EQ(RetryAfterDelay("soon", now), std::nullopt);
  // A negative number is as unreadable as a word: nullopt, not zero.
  EXPECT_EQ(RetryAfterDelay("-5", now), std::nullopt);
}

TEST(HttpClient, ARedirectComesBackWhenNoneMayBeFollowed) {
  FaultServer server;
  server.Add("/moved.jpg", {StatusReply(301, {{"Location", "/elsewhere.jpg"}})});
  // Goes to the client directly, since maxRedirects is set on the single request.
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  StringSink sink;
  HttpRequest request;
  request.url = server.base() + "/moved.jpg";
  request.maxRedirects = 0;
  const HttpResponse response = client->Get(request, sink);
  // A redirect that may not be followed is an ordinary answer with its status and headers, not a
  // failure.
  EXPECT_EQ(response.failure, HttpFailure::None) << response.failureText;
  EXPECT_EQ(response.status, 301);
  // The server sent "Location", so the lookup must ignore case.
  EXPECT_EQ(FindHeader(response.headers, "location"), "/elsewhere.jpg");
  // Zero hits show that the client did not ask for the target at all.
  EXPECT_EQ(server.hits("/elsewhere.jpg"), 0);
}

}  // namespace
