// ImageRobots: robots.txt read into memory once per host; the image's path and query matched against its group.
#include "image_robots.h"

#include "blog_download.h"
#include "memory_sink.h"
#include "mirror_path.h"
#include "server_silence.h"
#include "service_address.h"

namespace {

// Decides whether an address may be fetched, by the robots.txt of its origin. The first address of
// an origin fetches and parses that file, and the outcome, rules or a standing refusal, is kept in
// rulesOfHost_; later addresses go straight to the checks at the end. Those run in order: the
// standing refusal, the match of the path, then, for an address that passes both, the pacing of
// the fetcher.
constexpr int kLongestSeconds = static_cast<int>(kLongestCrawlDelaySeconds);

std::string Reason(const FetchResult& result) {
  if (result.response.failure != HttpFailure::None) return result.response.failureText;
  return "HTTP " + std::to_string(result.response.status);
}

}  // namespace

std::optional<std::string> ImageRobots::Refusal(const std::string& address, std::optional<FetchResult>& asked) {
  asked.reset();
  const AddressParts parts = SplitAddress(address);
  if (parts.scheme.empty()) return std::nullopt;
  const std::string scheme = FoldCase(parts.scheme);
  const std::string origin = scheme + "://" + HostKey(scheme, parts.authority);
  // The fragment goes and the query stays; a rest without a leading slash gets one, so "?x=1#top"
  // is matched as "/?x=1".
  std::string pathAndQuery(parts.rest.substr(0, parts.rest.find('#')));
  if (!pathAndQuery.starts_with('/')) pathAndQuery.insert(0, "/");

  auto known = rulesOfHost_.find(origin);
  if (known == rulesOfHost_.end()) {
    // robots.txt itself waits only as the fetcher does: the last host's delay is not this one's.
    fetcher_.SetLeastGap(std::chrono::milliseconds(0));
    MemorySink sink(kRobotsTxtReadLimit);  // what lies beyond the limit does not count (RFC 9309, 2.5)
    const FetchResult result = fetcher_.Fetch(origin + "/robots.txt", sink, {}, 5);
    // Leaves before the emplace below, so that a silent host gets no lasting entry.
    if (WentUnanswered(result)) {
      asked = result;
      return "robots.txt: " + Reason(result);
    }
    const HttpFailure failure = result.response.failure;
    std::optional<RobotsRules> rules = RobotsRulesOfAnswer(result.response.status, failure == HttpFailure::None,
                                                           failure == HttpFailure::TooManyRedirects, sink.bytes,
                                                           kRobotsProductToken);
    // Starts as a refusal: when the answer gives no rules, the non-empty unreadable is what turns
    // away this and each later address of the host.
    HostRules read{RobotsRules::DisallowAll(), "robots.txt: " + Reason(result)};
    if (rules) {
      read = {std::move(*rules), ""};
      if (const std::optional<double> delay = read.rules.CrawlDelay(); delay && *delay > kLongestCrawlDelaySeconds)
        read.unreadable = "robots.txt（" + origin + "/robots.txt）の Crawl-delay が " + std::to_string(kLongestSeconds) +
                          " 秒を超えています / " + origin + "/robots.txt asks for a Crawl-delay over " +
                          std::to_string(kLongestSeconds) + " s";
      else if (delay)
        read.gap = std::chrono::milliseconds(static_cast<long long>(*delay * 1000.0));
    }
    known = rulesOfHost_.emplace(origin, std::move(read)).first;
  }
  if (!known->second.unreadable.empty()) return known->second.unreadable;
  if (!known->second.rules.Allows(pathAndQuery)) return "robots.txt が断っています / forbidden by " + origin + "/robots.txt";
  // Runs for a known host too, since the gap set last may be another host's: a delay of 1.5 gives
  // 1500 ms, none gives 0.
  fetcher_.SetLeastGap(known->second.gap);
  return std::nullopt;
}
