// DownloadBlog: every article page of a blog fetched into a folder, found by following the blog's own pages.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "blog_scope.h"
#include "download_progress.h"
#include "http_client.h"
#include "polite_fetcher.h"

struct BlogDownloadOptions {
  std::filesystem::path folder;      // DIR: pages go to DIR/HOST/PATH
  std::uint64_t maxPages = 100000;   // fetches of this run, pages and articles together
  PoliteOptions polite;              // the wait (robots.txt's Crawl-delay makes it no shorter), the retries
  PoliteFetcher::Sleep sleep;        // how waits are waited; empty: really
  // Article pages fetched first that, when they are all HTML, say the template swap is missing.
  int firstArticlesToCheck = 3;
  // Asked before each page: true ends the run there (Interrupted), the journal whole; the next run goes on.
  std::function<bool()> stopRequested;
  // Told before each page: the article pages through so far, and how many were found in all.
  std::function<void(const DownloadTally& articles, std::uint64_t found)> progressed;
};

// Why a run ended.
enum class BlogDownloadStop {
  Whole,            // every page found was handled
  RobotsForbid,     // robots.txt forbids the blog's pages
  RobotsUnreadable, // robots.txt could not be read (5xx, no answer): nothing may be fetched
  TemplateMissing,  // the first article pages were HTML: the export template is not in place
  PageLimit,        // maxPages fetches were made; the next run goes on
  ConnectionLost,   // pages in a row got no answer (ServerSilence); the next run goes on
  StateUnwritable,  // the journal in DIR cannot be read or written
  Interrupted,      // stopRequested said so; the next run goes on
};

struct BlogDownloadReport {
  BlogDownloadStop stop = BlogDownloadStop::Whole;
  std::string stopDetail;                 // the journal's path and reason, the robots.txt status
  std::uint64_t saved = 0;                // article pages saved in this run
  std::uint64_t alreadyThere = 0;         // article pages in DIR that earlier runs saved
  std::uint64_t pagesRead = 0;            // the blog's other pages read for links in this run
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
// the queue and what is done in a journal in DIR (a run after a stopped one goes on; a run after
// a whole one fetches the seeds again and only what is new). progress gets the progress line.
BlogDownloadReport DownloadBlog(const BlogScope& scope, HttpClient& client, const BlogDownloadOptions& options,
                                std::ostream& progress, bool terminal);

// The journal's place in DIR for a blog.
std::filesystem::path BlogJournalPath(const BlogScope& scope, const std::filesystem::path& folder);
