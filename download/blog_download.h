// DownloadBlog: every article page of a blog fetched into a folder, found by following the blog's own pages.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "blog_scope.h"
#include "download_progress.h"
#include "http_client.h"
#include "polite_fetcher.h"

// Redirects followed for one page, as a browser would; more is a trap.
inline constexpr int kMostRedirectsOfAPage = 10;
// Addresses waiting in the queue at most: a blog whose pages make up ever new addresses is a trap.
inline constexpr std::size_t kMostQueuedAddresses = 100000;
// A robots.txt Crawl-delay longer than this would keep a run going for days: the run stops instead.
inline constexpr double kLongestCrawlDelaySeconds = 60;

struct BlogDownloadOptions {
  std::filesystem::path folder;      // DIR: pages go to DIR/HOST/PATH
  std::uint64_t maxPages = 100000;   // fetches of this run, pages and articles together
  std::size_t maxQueued = kMostQueuedAddresses;
  PoliteOptions polite;              // the wait (robots.txt's Crawl-delay makes it no shorter), the retries
  PoliteFetcher::Sleep sleep;        // how waits are waited; empty: really
  PoliteFetcher::Clock clock;        // what waits are measured by; empty: the steady clock
  // Article pages fetched first that, when they are all HTML, say the template swap is missing.
  int firstArticlesToCheck = 3;
  // The articles saved before are fetched again too (comments added since); each file is replaced
  // only by a whole new copy that is an MT entry.
  bool refresh = false;
  // Asked before each page: true ends the run there (Interrupted), the journal whole; the next run goes on.
  std::function<bool()> stopRequested;
  // Told before each page: the article pages through so far, and how many were found in all.
  std::function<void(const DownloadTally& articles, std::uint64_t found)> progressed;
};

// Why a run ended.
enum class BlogDownloadStop {
  Whole,            // every page found was handled
  RobotsForbid,     // robots.txt forbids the blog's pages
  RobotsUnreadable, // robots.txt answered 5xx (or 429): nothing may be fetched
  HostSilent,       // the host did not answer robots.txt (refused, timed out, dropped): nothing is fetched
  TemplateMissing,  // the first article pages were HTML: the export template is not in place
  PageLimit,        // maxPages fetches were made; the next run goes on
  ConnectionLost,   // pages in a row got no answer (ServerSilence); the next run goes on
  StateUnwritable,  // the journal or an article's file in DIR cannot be read or written
  NoArticles,       // the blog's pages linked to no article at all: a wrong blog ID, say
  QueueFull,        // kMostQueuedAddresses addresses were waiting
  CrawlDelayTooLong,  // robots.txt asks for more than kLongestCrawlDelaySeconds between requests
  Interrupted,      // stopRequested said so; the next run goes on
  FolderBusy,       // another run is writing in DIR
};

struct BlogDownloadReport {
  BlogDownloadStop stop = BlogDownloadStop::Whole;
  std::string stopDetail;                 // the journal's path and reason, the robots.txt status
  std::uint64_t saved = 0;                // article pages saved in this run
  std::uint64_t alreadyThere = 0;         // article pages in DIR that earlier runs saved
  std::uint64_t pagesRead = 0;            // the blog's listing pages read for links in this run
  std::uint64_t newArticles = 0;          // of those saved, the ones no earlier run had saved
  std::uint64_t requests = 0;             // HTTP requests of this run, robots.txt and retries included
  std::uint64_t bytes = 0;                // of the saved pages
  std::vector<std::string> notMtEntries;  // article pages that were HTML, not MT entries
  std::vector<std::string> articleFailures;  // "address  reason" of article pages not saved otherwise
  std::vector<std::string> pageFailures;     // "address  reason" of other pages that could not be read
  std::optional<double> crawlDelay;       // robots.txt's, if any

  // Every article page found was saved as an MT entry and nothing was left for a later run.
  bool whole() const {
    return stop == BlogDownloadStop::Whole && notMtEntries.empty() && articleFailures.empty() && pageFailures.empty();
  }
};

// The product token robots.txt groups are matched against.
inline constexpr std::string_view kRobotsProductToken = "hakobinger-cli";

// Fetches robots.txt, then the blog's pages from its top page and feed, breadth first, keeping
// the queue and what is done in a journal in DIR. A run after a stopped one goes on where it
// stopped; a run after a whole one reads every listing page again. Either way an article is
// fetched unless its file stands in DIR as an MT entry (always, with refresh). progress gets the
// progress line.
BlogDownloadReport DownloadBlog(const BlogScope& scope, HttpClient& client, const BlogDownloadOptions& options,
                                std::ostream& progress, bool terminal);

// The journal's place in DIR for a blog (with an empty folder: below DIR).
std::filesystem::path BlogJournalPath(const BlogScope& scope, const std::filesystem::path& folder);
