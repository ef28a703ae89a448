// ImageRobots: the robots.txt of each host the images are on, asked once per run and obeyed with the crawl's rules (RFC 9309).
#pragma once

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
  // answer forbids every address of the host for this run. A robots.txt that got no answer at all
  // forbids this address only: asked is then that try's result (for ServerSilence), and the next
  // address of the host asks again.
  std::optional<std::string> Refusal(const std::string& address, std::optional<FetchResult>& asked);

 private:
  PoliteFetcher& fetcher_;
  struct HostRules {
    RobotsRules rules;
    std::string unreadable;  // why robots.txt could not be read; then every address is refused
  };
  std::unordered_map<std::string, HostRules> rulesOfHost_;  // by "scheme://host:port", lower case
};
