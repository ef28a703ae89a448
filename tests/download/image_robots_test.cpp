// The image hosts' robots.txt against local servers: its Crawl-delay paces that host's images, one over the crawl's limit forbids them.
#include "image_robots.h"

#include <gtest/gtest.h>

#include "blog_download.h"
#include "fault_server.h"
#include "string_sink.h"

namespace {

using std::chrono::milliseconds;

// The fetcher's waits recorded, not slept: its clock moves on by each wait instead.
struct Fetching {
  std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  std::vector<milliseconds> sleeps;
  milliseconds slept{0};
  PoliteFetcher fetcher{*client, [] {
                          PoliteOptions options;
                          options.wait = milliseconds(0);
                          options.timeout = milliseconds(2000);
                          return options;
                        }(),
                        [this](milliseconds delay) {
                          sleeps.push_back(delay);
                          slept += delay;
                        },
                        [this] { return std::chrono::steady_clock::now() + slept; }};
  ImageRobots robots{fetcher};

  // Asks robots as the image download does, then fetches what it allows; the refusal, if any.
  std::optional<std::string> Get(const std::string& address) {
    std::optional<FetchResult> asked;
    std::optional<std::string> refused = robots.Refusal(address, asked);
    if (refused) return refused;
    StringSink sink;
    fetcher.Fetch(address, sink);
    return std::nullopt;
  }
};

TEST(ImageRobots, TheHostsCrawlDelaySpacesItsImagesAndNoOtherHosts) {
  FaultServer slow, quick;
  slow.Add("/robots.txt", {BodyReply("User-agent: *\nCrawl-delay: 2.5\n", "text/plain")});
  for (FaultServer* server : {&slow, &quick})
    for (const char* path : {"/a.png", "/b.png"}) server->Add(path, {BodyReply("image", "image/png")});
  Fetching fetching;
  // robots.txt comes first and without a wait; each image of the slow host 2.5 s after the request before.
  EXPECT_EQ(fetching.Get(slow.base() + "/a.png"), std::nullopt);
  EXPECT_EQ(fetching.Get(slow.base() + "/b.png"), std::nullopt);
  ASSERT_EQ(fetching.sleeps.size(), 2u);
  for (const milliseconds sleep : fetching.sleeps) {
    EXPECT_GE(sleep, milliseconds(2300));
    EXPECT_LE(sleep, milliseconds(2500));
  }
  // The other host's robots.txt (404) and images wait for nothing.
  fetching.sleeps.clear();
  EXPECT_EQ(fetching.Get(quick.base() + "/a.png"), std::nullopt);
  EXPECT_EQ(fetching.Get(quick.base() + "/b.png"), std::nullopt);
  EXPECT_TRUE(fetching.sleeps.empty());
  // Back on the slow host, its delay again.
  EXPECT_EQ(fetching.Get(slow.base() + "/a.png"), std::nullopt);
  ASSERT_EQ(fetching.sleeps.size(), 1u);
  EXPECT_GE(fetching.sleeps[0], milliseconds(2300));
  EXPECT_EQ(slow.hits("/robots.txt"), 1);
  EXPECT_EQ(quick.hits("/robots.txt"), 1);
  EXPECT_EQ(slow.hits("/a.png"), 2);
  EXPECT_EQ(quick.hits("/b.png"), 1);
}

// The crawl's limit: up to it the delay is waited, past it (or unreadable as a number) nothing of the host is asked for.
TEST(ImageRobots, ACrawlDelayOverTheCrawlsLimitForbidsTheHostsImages) {
  const struct {
    const char* delay;
    bool fetched;
    milliseconds least;
  } cases[] = {
      {"60", true, milliseconds(59800)},
      {"61", false, {}},
      {"1e300", false, {}},
      {"inf", false, {}},
      {"nan", true, {}},  // not a delay at all: no delay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    FaultServer server;
    server.Add("/robots.txt", {BodyReply(std::string("User-agent: *\nCrawl-delay: ") + c.delay + "\n", "text/plain")});
    for (const char* path : {"/a.png", "/b.png"}) server.Add(path, {BodyReply("image", "image/png")});
    Fetching fetching;
    for (const char* path : {"/a.png", "/b.png"}) {
      const std::optional<std::string> refused = fetching.Get(server.base() + path);
      EXPECT_EQ(refused.has_value(), !c.fetched);
      if (refused) {
        EXPECT_NE(refused->find("Crawl-delay"), std::string::npos) << *refused;
        EXPECT_NE(refused->find(server.base() + "/robots.txt"), std::string::npos) << *refused;
        EXPECT_NE(refused->find(std::to_string(static_cast<int>(kLongestCrawlDelaySeconds))), std::string::npos);
      }
    }
    EXPECT_EQ(server.hits("/robots.txt"), 1);
    EXPECT_EQ(server.hits("/a.png") + server.hits("/b.png"), c.fetched ? 2 : 0);
    for (const milliseconds sleep : fetching.sleeps) EXPECT_GE(sleep, c.least);
  }
}

}  // namespace
