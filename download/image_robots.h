// ImageRobots: the robots.txt of each host the images are on, asked once per run and obeyed with the crawl's rules (RFC 9309).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>

#include "polite_fetcher.h"
#include "robots_txt.h"

class ImageRobots {
 public:
  explicit ImageRobots(PoliteFetcher& fetcher) : fetcher_(fetcher) {}

  // Why address may not be asked for, or nullopt when it may. The host's robots.txt is read at
  // its first address: 2xx gives its rules, 4xx (429 aside) or a redirect loop none, and any other
  // answer forbids every address of the host for this run (RobotsRulesOfAnswer, as the crawl reads
  // it). A robots.txt that got no answer at all forbids this address only: asked is then that try's
  // result (for ServerSilence), and the next address of the host asks again.
  // The host's Crawl-delay paces the fetcher's requests to it (SetLeastGap, set here for the address
  // allowed); one over kLongestCrawlDelaySeconds forbids every address of the host, as the crawl stops.
  std::optional<std::string> Refusal(const std::string& address, std::optional<FetchResult>& asked);

 private:
  PoliteFetcher& fetcher_;
  struct HostRules {
    RobotsRules rules;
    std::string unreadable;  // why robots.txt forbids every address (unreadable, too long a delay)
    std::chrono::milliseconds gap{0};  // its Crawl-delay
  };
  std::unordered_map<std::string, HostRules> rulesOfHost_;  // by "scheme://host:port", lower case
};
