// PoliteFetcher: GETs one after another as a well-behaved client does: a wait between them, retries with back-off, Retry-After.
#pragma once

#include <chrono>
#include <functional>
#include <random>

#include "http_client.h"

struct PoliteOptions {
  // The least time between the end of one request and the start of the next; each wait is
  // longer by a random part of up to `variation` of it, so requests come at no fixed beat.
  std::chrono::milliseconds wait{1000};
  double variation = 0.5;
  // The first retry waits this long, each later one twice as long as the one before.
  std::chrono::milliseconds retryBase{1000};
  int maxTries = 5;
  std::chrono::milliseconds timeout{30000};
  // One try of a request, whatever the server does to keep it alive; past it the try timed out.
  std::chrono::milliseconds deadline = kRequestDeadline;
  // A Retry-After longer than this is not waited out: the address fails for now (a later run tries again).
  std::chrono::milliseconds longestRetryAfter{std::chrono::minutes(10)};
};

// A sink that can start over: a retry throws away what the failed try wrote.
class RestartableSink : public HttpSink {
 public:
  // False when the sink cannot start again (its file cannot be made anew).
  virtual bool Restart() = 0;
  // How much of a body this sink takes: a page's, unless the sink is for something else.
  virtual BodyLimit Limit() const { return kPageBodyLimit; }
};

// The limit of a body: robots.txt's for an address whose path is /robots.txt, else the sink's.
BodyLimit BodyLimitFor(std::string_view url, const RestartableSink& sink);

struct FetchResult {
  HttpResponse response;  // of the last try
  int tries = 0;
};

// What a status or failure means for a retry.
enum class FetchVerdict {
  Answered,   // 2xx: the body is in the sink
  Gone,       // 404 or 410: the source has no such file; never retried
  Refused,    // any other answer that no retry changes (403, a 3xx that was not followed, ...)
  Failed,     // the tries were used up, or the server asked to wait longer than we do
};
FetchVerdict VerdictOf(const FetchResult& result);

// The wait a Retry-After value asks for: a number of seconds or an HTTP date (against `now`).
std::optional<std::chrono::milliseconds> RetryAfterDelay(std::string_view value,
                                                         std::chrono::system_clock::time_point now);

class PoliteFetcher {
 public:
  using Sleep = std::function<void(std::chrono::milliseconds)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // sleep: how waits are waited, clock: what time it is (tests record the waits on a clock of their own).
  PoliteFetcher(HttpClient& client, PoliteOptions options, Sleep sleep = {}, Clock clock = {});

  // One address, tried up to maxTries times: 429 and 503 wait as Retry-After says (else as the
  // back-off); other 5xx, timeouts (a try past its deadline too), dropped connections and bodies
  // shorter than their Content-Length wait 1, 2, 4, ... times retryBase. A body past its limit
  // (BodyLimitFor unless `limit` says otherwise) is no answer and is not tried again.
  FetchResult Fetch(const std::string& url, RestartableSink& sink, const HttpHeaders& headers = {},
                    int maxRedirects = kMaxRedirects, std::optional<BodyLimit> limit = std::nullopt);

  // From now on each request (each try) starts at least gap after the last one ended, whatever the
  // wait says: the Crawl-delay of the host the next requests go to; zero for none.
  void SetLeastGap(std::chrono::milliseconds gap) { leastGap_ = gap; }

 private:
  void WaitTurn();
  void WaitAtLeast(std::chrono::milliseconds delay);

  HttpClient& client_;
  PoliteOptions options_;
  Sleep sleep_;
  Clock clock_;
  std::mt19937 random_;
  bool first_ = true;
  std::chrono::steady_clock::time_point nextStart_{};
  std::chrono::steady_clock::time_point lastEnd_{};
  std::chrono::milliseconds leastGap_{0};
};
