// PoliteFetcher: GETs one after another as a well-behaved client does: a wait between them, retries with back-off, Retry-After.
#include "polite_fetcher.h"

#include <thread>

#include "text_toolkit.h"
#include "web_address.h"

namespace {

using std::chrono::milliseconds;

// Fetch repeats a request on this answer and VerdictOf reports the same cases as Failed, so a
// change here alters both.
bool Retryable(const HttpResponse& response) {
  if (response.failure == HttpFailure::Timeout || response.failure == HttpFailure::Connection) return true;
  return response.failure == HttpFailure::None && (response.status == 429 || response.status >= 500);
}

// A body that stopped short of its declared length is a dropped connection, whatever the library said.
void MarkShortBody(HttpResponse& response) {
  // These bodies cannot be compared: an encoded one is counted after decoding while its length is
  // the compressed one, and one cut short was stopped on purpose.
  if (response.failure != HttpFailure::None || response.contentEncoded || response.cutShort || !response.contentLength)
    return;
  // Outside 2xx a declared length may come without its body, as with a 304.
  if (response.status < 200 || response.status > 299 || response.bodyBytes == *response.contentLength) return;
  // Connection makes the answer Retryable, so Fetch tries it again.
  response.failure = HttpFailure::Connection;
  response.failureText = "body of " + std::to_string(response.bodyBytes) + " bytes, Content-Length " +
                         std::to_string(*response.contentLength);
}

// Days since 1970-01-01 of a date in the Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  // January and February count as the end of the year before, which puts a leap day last in its
  // year.
  year -= month <= 2;
  // Division truncates towards zero, so negative years are shifted first: -1 belongs to era -1,
  // not 0.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 0
  // for March, 31 for April.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 of it make 584388 +
  // 135080 = 719468, so the result is 0.
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

std::optional<unsigned> Number(std::string_view text) {
  // Nine digits at most, so that the value fits a 32-bit unsigned.
  if (text.size() > 9) return std::nullopt;
  const auto value = DecimalNumber(text);
  return value ? std::optional<unsigned>(static_cast<unsigned>(*value)) : std::nullopt;
}

// "Sun, 06 Nov 1994 08:49:37 GMT", the one form HTTP senders must use.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The fixed length comes first, as every field below is read at a fixed position.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return std::nullopt;
  const auto day = Number(text.substr(5, 2)), year = Number(text.substr(12, 4));
  const auto hour = Number(text.substr(17, 2)), minute = Number(text.substr(20, 2)), second = Number(text.substr(23, 2));
  unsigned month = 0;
  for (unsigned i = 0; i < 12; ++i)
    if (text.substr(8, 3) == kMonths[i]) month = i + 1;
  if (!day || !year || !hour || !minute || !second || month == 0 || text[16] != ' ' || text[19] != ':' || text[22] != ':')
    return std::nullopt;
  // The example date gives 9075 days and 31777 seconds, 784111777 in all.
  const long long seconds = DaysFromCivil(*year, month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

std::optional<milliseconds> RetryAfterDelay(std::string_view value, std::chrono::system_clock::time_point now) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  // "120" gives 120000 ms. The value is widened before it is multiplied, since 999999999 * 1000
  // does not fit 32 bits.
  if (const auto seconds = Number(value)) return milliseconds(static_cast<long long>(*seconds) * 1000);
  const auto when = ParseHttpDate(value);
  if (!when) return std::nullopt;
  // A date already past asks for no wait rather than a negative one.
  return *when <= now ? milliseconds(0) : std::chrono::duration_cast<milliseconds>(*when - now);
}

BodyLimit BodyLimitFor(std::string_view url, const RestartableSink& sink) {
  // RFC 9309: robots.txt is at the top of its host, and only its start needs reading.
  const std::size_t path = PathStartOf(url);
  // npos is tested first because substr would throw on it.
  if (path != std::string_view::npos && BeforeQuery(url.substr(path)) == "/robots.txt")
    return kRobotsBodyLimit;
  return sink.Limit();
}

FetchVerdict VerdictOf(const FetchResult& result) {
  const HttpResponse& response = result.response;
  // The failure comes before the status, as a request can fail after a 200 has arrived, for
  // instance with TooLarge.
  if (response.failure != HttpFailure::None) return FetchVerdict::Failed;
  if (response.status >= 200 && response.status <= 299) return FetchVerdict::Answered;
  if (response.status == 404 || response.status == 410) return FetchVerdict::Gone;
  // With the failures gone, this catches 429 and statuses from 500 up.
  if (Retryable(response)) return FetchVerdict::Failed;
  return FetchVerdict::Refused;
}

PoliteFetcher::PoliteFetcher(HttpClient& client, PoliteOptions options, Sleep sleep, Clock clock)
    : client_(client), options_(options), sleep_(std::move(sleep)), clock_(std::move(clock)), random_(std::random_device{}()) {
  // An empty function would throw when called, so the real sleep and clock stand in for those not
  // given.
  if (!sleep_) sleep_ = [](milliseconds delay) { std::this_thread::sleep_for(delay); };
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

// The start is only ever moved later, so waits overlap instead of adding up: a pause of 1200 ms
// and a back-off of 4000 ms make 4000 ms.
void PoliteFetcher::WaitAtLeast(milliseconds delay) { nextStart_ = std::max(nextStart_, clock_() + delay); }

void PoliteFetcher::WaitTurn() {
  // Nothing came before the first request, so it starts at once, whatever the least gap.
  if (first_) {
    first_ = false;
    return;
  }
  const auto now = clock_();
  // The gap is added here and not when a request ends, so a SetLeastGap made between two requests
  // already holds for the next.
  const auto start = std::max(nextStart_, lastEnd_ + leastGap_);
  // Rounded up, because rounding down could start the request a fraction of a millisecond early.
  if (start > now) sleep_(std::chrono::ceil<milliseconds>(start - now));
}

FetchResult PoliteFetcher::Fetch(const std::string& url, RestartableSink& sink, const HttpHeaders& headers,
                                 int maxRedirects, std::optional<BodyLimit> limit) {
  FetchResult result;
  HttpRequest request{url, headers, options_.timeout, maxRedirects, limit.value_or(BodyLimitFor(url, sink)),
                      options_.deadline};
  // The back-off starts afresh for each address, while nextStart_ and lastEnd_ carry over from one
  // address to the next.
  milliseconds backOff = options_.retryBase;
  for (;;) {
    WaitTurn();
    // The first try writes to the sink as it was given; each later one must first drop what the
    // failed try left.
    if (result.tries > 0 && !sink.Restart()) {
      result.response = HttpResponse{};
      result.response.failure = HttpFailure::SinkRefused;
      result.response.failureText = "cannot start the file again";
      return result;
    }
    ++result.tries;
    result.response = client_.Get(request, sink);
    // Taken straight after the answer, because the least gap is measured from the end of a
    // request.
    lastEnd_ = clock_();
    MarkShortBody(result.response);
    std::uniform_real_distribution<double> part(0.0, options_.variation);
    // With the defaults this is 1000 to 1500 ms. It is set after success too, so the next address
    // also waits.
    WaitAtLeast(milliseconds(static_cast<long long>(static_cast<double>(options_.wait.count()) * (1.0 + part(random_)))));
    // With the default 5 tries there are at most 4 retries, after back-offs of 1, 2, 4 and 8
    // seconds.
    if (!Retryable(result.response) || result.tries >= options_.maxTries) return result;
    milliseconds delay = backOff;
    // Doubled even when Retry-After replaces this delay: after a first try answered with
    // Retry-After, a second one failing with a 500 waits 2 seconds by default.
    backOff *= 2;
    const HttpResponse& response = result.response;
    if (response.failure == HttpFailure::None && (response.status == 429 || response.status == 503)) {
      if (const auto retryAfter = FindHeader(response.headers, "Retry-After")) {
        // A value that is neither a number nor a date leaves the back-off in force.
        if (const auto asked = RetryAfterDelay(*retryAfter, std::chrono::system_clock::now())) {
          // The 429 or 503 is returned as it stands, and VerdictOf calls it Failed.
          if (*asked > options_.longestRetryAfter) return result;
          delay = *asked;
        }
      }
    }
    // This only notes the time; the sleep itself is in WaitTurn at the top of the loop.
    WaitAtLeast(delay);
  }
}
