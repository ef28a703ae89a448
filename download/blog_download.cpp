// The crawl: robots.txt, the queue of the blog's pages, article pages saved as served, the others read for links.
#include "blog_download.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <thread>

#include "cp932_utf8.h"
#include "crawl_state.h"
#include "download_progress.h"
#include "escaped_text.h"
#include "file_io.h"
#include "folders_inside.h"
#include "memory_sink.h"
#include "mirror_path.h"
#include "mt_page.h"
#include "number_text.h"
#include "page_links.h"
#include "replacing_save.h"
#include "robots_txt.h"
#include "run_lock.h"
#include "server_silence.h"
#include "text_toolkit.h"

namespace {

// A page as UTF-8 for the tokenizer only: UTF-8 as it is, anything else read as code page 932,
// the service's own. The saved bytes are never these.
std::string PageText(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  static const Cp932ToUtf8 decoder;
  std::string text;
  decoder.Append(bytes, text);
  return text;
}

// Files that are no page of the blog: a link to one is not followed (images are `images --download`'s).
bool IsOtherFile(const WebAddress& address) {
  const std::size_t slash = address.path.rfind('/');
  const std::string name = AsciiLowered(std::string_view(address.path).substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  static constexpr std::string_view kOther[] = {"jpg", "jpeg", "png", "gif", "webp", "bmp", "svg", "ico", "tif", "tiff",
                                                "css", "js", "zip", "lzh", "pdf", "mp3", "mp4", "m4a", "wav", "mov",
                                                "avi", "wmv", "flv", "swf", "exe", "doc", "docx", "xls", "xlsx"};
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  return std::find(std::begin(kOther), std::end(kOther), extension) != std::end(kOther);
}

bool IsHtml(const HttpResponse& response, const std::string& bytes) {
  const std::string type = AsciiLowered(FindHeader(response.headers, "Content-Type").value_or(""));
  if (type.find("html") != std::string::npos) return true;
  if (!type.empty()) return false;
  const std::string start = AsciiLowered(std::string_view(bytes).substr(0, 512));
  return start.find("<html") != std::string::npos || start.find("<!doctype") != std::string::npos;
}

std::string StatusReason(const FetchResult& result) {
  if (result.response.failure != HttpFailure::None) return result.response.failureText;
  return "HTTP " + std::to_string(result.response.status);
}

// A page's file read back, for the test that it is an MT entry; the limit keeps a huge file out of memory.
constexpr std::size_t kLargestSavedPage = std::size_t{16} << 20;

class BlogCrawl {
 public:
  BlogCrawl(const BlogScope& scope, HttpClient& client, const BlogDownloadOptions& options, std::ostream& progress,
            bool terminal)
      : scope_(scope), client_(client), options_(options), progress_(progress, terminal, 0) {}

  BlogDownloadReport Run() {
    // One run at a time in DIR, refused before any request.
    if (!TakeFolder() || !ReadRobots()) return Finish();
    PoliteOptions polite = options_.polite;
    if (report_.crawlDelay) {
      const auto delay = std::chrono::milliseconds(static_cast<long long>(*report_.crawlDelay * 1000.0));
      polite.wait = std::max(polite.wait, delay);
    }
    fetcher_.emplace(client_, polite, options_.sleep, options_.clock);
    // The crawl's fetcher starts with no wait of its own: the wait after robots.txt comes here.
    if (polite.wait.count() > 0) {
      if (options_.sleep) options_.sleep(polite.wait);
      else std::this_thread::sleep_for(polite.wait);
    }

    const std::vector<std::string> seeds = {scope_.Top().Text(), scope_.Feed().Text()};
    std::string error;
    const CrawlState::Keep keep = [this](const std::string& text) {
      const std::optional<WebAddress> address = InScopeAsWritten(text);
      return address && scope_.IsArticle(*address);
    };
    // Nothing written through a link inside DIR.
    const std::filesystem::path journal = BlogJournalPath(scope_, {});
    if (!ReadyInside(journal)) return Finish();
    if (!state_.Open(options_.folder / journal, seeds, keep, error)) {
      report_.stop = BlogDownloadStop::StateUnwritable;
      report_.stopDetail = error;
      return Finish();
    }
    // The articles a stopped run had found are found already: the progress line's total counts them.
    articlesPending_ = state_.CountQueued(keep);
    UpdateTotal();
    ServerSilence silence;
    std::uint64_t fetches = 0;
    for (std::string text; state_.Next(text);) {
      if (options_.progressed) options_.progressed(progress_.tally(), found_);
      if (!state_.ok()) {
        report_.stop = BlogDownloadStop::StateUnwritable;
        report_.stopDetail = state_.failure();
        break;
      }
      if (options_.stopRequested && options_.stopRequested()) {
        report_.stop = BlogDownloadStop::Interrupted;
        break;
      }
      if (fetches >= options_.maxPages) {
        report_.stop = BlogDownloadStop::PageLimit;
        break;
      }
      // The journal is read back as any page's link is: an address off the blog, or over http
      // for a blog that is https, is never fetched.
      const std::optional<WebAddress> address = InScopeAsWritten(text);
      if (!address) continue;
      const bool article = scope_.IsArticle(*address);
      articlesSeen_ += article;
      if (article && articlesPending_ > 0) --articlesPending_;
      if (article) UpdateTotal(1);
      if (!robots_.Allows(address->PathAndQuery())) {
        state_.MarkFailed(text);
        Failed(text, article, "robots.txt で禁止 / forbidden by robots.txt");
        continue;
      }
      if (article && !options_.refresh) {
        const std::optional<bool> saved = AlreadySaved(*address);
        if (!saved) break;
        if (*saved) {
          ++report_.alreadyThere;
          progress_.Finished(text, FileState::AlreadyThere, 0);
          state_.MarkDone(text);
          continue;
        }
      }
      ++fetches;
      // In memory: pages are small, and an article is checked whole before it is saved.
      MemorySink sink(kLargestSavedPage + 1);
      WebAddress end = *address;
      std::string refusal;
      const FetchResult result = FetchFollowing(*address, sink, end, refusal);
      const bool serverGone = silence.StopsAfter(result);
      if (!refusal.empty()) {
        state_.MarkFailed(text);
        Failed(text, article, refusal);
        continue;
      }
      if (end != *address && scope_.IsArticle(end)) {
        // Moved to another article: that one is saved under its own address, once.
        state_.MarkFailed(text);
        if (state_.Queue(end.Text())) ++articlesPending_, UpdateTotal();
        continue;
      }
      const FetchVerdict verdict = VerdictOf(result);
      if (verdict == FetchVerdict::Failed) {
        // Left queued: a later run tries it again.
        state_.MarkFailed(text);
        Failed(text, article, StatusReason(result), /*later=*/true);
        if (serverGone) {
          report_.stop = BlogDownloadStop::ConnectionLost;
          break;
        }
        continue;
      }
      if (verdict != FetchVerdict::Answered) {
        state_.MarkFailed(text);
        Failed(text, article, StatusReason(result));
        continue;
      }
      if (sink.bytes.size() > kLargestSavedPage) {
        state_.MarkFailed(text);
        Failed(text, article, "16 MB より大きいページ / larger than 16 MB");
        continue;
      }
      // An article's entry is saved under the article's own address, wherever the redirects ended.
      if (article ? !SaveArticle(*address, text, sink.bytes) : !ReadPage(*address, end, result.response, sink.bytes))
        break;
      if (report_.stop != BlogDownloadStop::Whole) break;
    }
    if (report_.stop == BlogDownloadStop::Whole && state_.QueuedCount() == 0 && state_.ok()) {
      state_.FinishRound();
      if (articlesSeen_ == 0) report_.stop = BlogDownloadStop::NoArticles;
    }
    return Finish();
  }

 private:
  // An address as the journal or a page has it, if it is the blog's and written as the blog writes it.
  std::optional<WebAddress> InScopeAsWritten(const std::string& text) const {
    const std::optional<WebAddress> address = ParseWebAddress(text);
    const std::optional<WebAddress> inScope = address ? scope_.InScope(*address) : std::nullopt;
    if (!inScope || inScope->Text() != text) return std::nullopt;
    return inScope;
  }

  // One page, its redirects followed here, each hop inside the blog and allowed by robots.txt, at
  // most kMostRedirectsOfAPage of them and none twice. end is where the answer came from, or the
  // other article a redirect leads to (not fetched here); refusal says why the page was not
  // fetched when a redirect led astray.
  FetchResult FetchFollowing(const WebAddress& page, MemorySink& sink, WebAddress& end, std::string& refusal) {
    std::vector<std::string> hops = {page.Text()};
    for (;;) {
      sink.Restart();
      const FetchResult result = fetcher_->Fetch(end.Text(), sink, {}, 0);
      report_.requests += static_cast<std::uint64_t>(result.tries);
      const int status = result.response.status;
      if (result.response.failure != HttpFailure::None || status < 300 || status >= 400) return result;
      const std::optional<std::string_view> header = FindHeader(result.response.headers, "Location");
      if (!header) return result;
      const std::optional<WebAddress> target = ResolveWebAddress(end, *header);
      const std::optional<WebAddress> inScope = target ? scope_.InScope(*target) : std::nullopt;
      if (!inScope) {
        refusal = "ブログの外へ転送 / redirected off the blog to " + (target ? target->Text() : EscapedText(*header));
        return result;
      }
      const std::string next = inScope->Text();
      if (std::find(hops.begin(), hops.end(), next) != hops.end()) {
        refusal = "転送が回っています / redirected in a loop: " + next;
        return result;
      }
      if (static_cast<int>(hops.size()) > kMostRedirectsOfAPage) {
        refusal = "転送が " + std::to_string(kMostRedirectsOfAPage) + " 回を超えました / more than " +
                  std::to_string(kMostRedirectsOfAPage) + " redirects: " + next;
        return result;
      }
      if (!robots_.Allows(inScope->PathAndQuery())) {
        refusal = "転送先が robots.txt で禁止 / redirected to a page robots.txt forbids: " + next;
        return result;
      }
      hops.push_back(next);
      end = *inScope;
      // Another article is fetched as itself, not in this page's place.
      if (scope_.IsArticle(end) && end != page) return result;
    }
  }

  // robots.txt by RFC 9309: 2xx read, 4xx all allowed, 5xx or no answer nothing allowed, up to 5 redirects.
  bool ReadRobots() {
    PoliteOptions polite = options_.polite;
    PoliteFetcher robotsFetcher(client_, polite, options_.sleep, options_.clock);
    MemorySink sink(kRobotsTxtReadLimit);
    const FetchResult result = robotsFetcher.Fetch(scope_.Robots().Text(), sink, {}, 5);
    report_.requests += static_cast<std::uint64_t>(result.tries);
    const HttpFailure failure = result.response.failure;
    std::optional<RobotsRules> rules =
        RobotsRulesOfAnswer(result.response.status, failure == HttpFailure::None,
                            failure == HttpFailure::TooManyRedirects, PageText(sink.bytes), kRobotsProductToken);
    if (!rules) {
      report_.stop = failure == HttpFailure::Timeout || failure == HttpFailure::Connection ? BlogDownloadStop::HostSilent
                                                                                          : BlogDownloadStop::RobotsUnreadable;
      report_.stopDetail = StatusReason(result);
      return false;
    }
    robots_ = std::move(*rules);
    report_.crawlDelay = robots_.CrawlDelay();
    if (report_.crawlDelay && *report_.crawlDelay > kLongestCrawlDelaySeconds) {
      report_.stop = BlogDownloadStop::CrawlDelayTooLong;
      report_.stopDetail = scope_.Robots().Text();
      return false;
    }
    if (!robots_.Allows(scope_.Top().PathAndQuery())) {
      report_.stop = BlogDownloadStop::RobotsForbid;
      report_.stopDetail = scope_.Robots().Text();
      return false;
    }
    return true;
  }

  // Where an article is saved, below DIR.
  std::filesystem::path LocalFile(const WebAddress& article) const {
    const std::optional<std::string> below = MirrorPathOf(article.Text());
    std::string host = scope_.LocalPath(article);
    host = host.substr(0, host.find('/'));
    return PathFromUtf8(host) / PathFromUtf8(below.value_or("0"));
  }

  // DIR made if need be, and its run lock taken; false with the run stopped otherwise.
  bool TakeFolder() {
    const std::error_code made = MakeFolders(options_.folder);
    report_.stop = BlogDownloadStop::StateUnwritable;
    if (made) {
      report_.stopDetail = PathToUtf8(options_.folder) + ": " + SystemReason(made);
      return false;
    }
    const RunLockResult lock = lock_.Take(options_.folder);
    switch (lock.outcome) {
      case RunLockOutcome::Taken: report_.stop = BlogDownloadStop::Whole; return true;
      case RunLockOutcome::Busy: report_.stop = BlogDownloadStop::FolderBusy, report_.stopDetail = lock.message; break;
      case RunLockOutcome::Failed: report_.stopDetail = lock.failedPath + ": " + lock.reason; break;
    }
    return false;
  }

  // The folders of a file below DIR made, and no link on the way or at its name; false with the run
  // stopped and the path named otherwise.
  bool ReadyInside(const std::filesystem::path& relative) {
    InsideResult inside = MakeFoldersInside(options_.folder, relative.parent_path());
    if (inside.outcome == InsideOutcome::Ready) inside = CheckNoLinkInside(options_.folder, relative);
    if (inside.outcome == InsideOutcome::Ready) return true;
    report_.stop = BlogDownloadStop::StateUnwritable;
    report_.stopDetail = inside.failedPath + ": " + inside.reason;
    return false;
  }

  // Whether the article's file stands there as an MT entry (saved by an earlier run, or by one
  // that stopped before its journal said so); nothing, with the run stopped, when it cannot be read.
  std::optional<bool> AlreadySaved(const WebAddress& article) {
    const std::filesystem::path file = options_.folder / LocalFile(article);
    std::error_code status;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, status))) return false;
    InputFile in;
    std::string bytes;
    if (!in.OpenRegularFileNoLink(file) || !in.ReadAll(bytes, kLargestSavedPage)) {
      report_.stop = BlogDownloadStop::StateUnwritable;
      report_.stopDetail = PathToUtf8(file) + ": " + SystemReason(in.error());
      return std::nullopt;
    }
    in.Close();
    return bytes.size() <= kLargestSavedPage && IsMtEntryPage(bytes);
  }

  bool SaveArticle(const WebAddress& article, const std::string& text, const std::string& bytes) {
    ++articlesFetched_;
    if (!IsMtEntryPage(bytes)) {
      state_.MarkFailed(text);
      report_.notMtEntries.push_back(text);
      progress_.Finished(text, FileState::Failed, 0, "MT 形式ではありません / not an MT entry");
      if (++htmlArticles_ == articlesFetched_ && articlesFetched_ >= options_.firstArticlesToCheck) {
        report_.stop = BlogDownloadStop::TemplateMissing;
        return false;
      }
      return true;
    }
    if (!ReadyInside(LocalFile(article))) return false;
    const std::filesystem::path file = options_.folder / LocalFile(article);
    ReplacingSave save(file);
    if (!save.Open() || !save.output().Write(bytes) || !save.Commit()) {
      report_.stop = BlogDownloadStop::StateUnwritable;
      report_.stopDetail = PathToUtf8(file) + ": " + save.Reason();
      return false;
    }
    if (!state_.DoneBefore(text)) ++report_.newArticles;
    state_.MarkDone(text);
    ++report_.saved;
    report_.bytes += bytes.size();
    progress_.Finished(text, FileState::Downloaded, bytes.size());
    return true;
  }

  // A listing page (or the feed) read for its links; end is where its redirects ended, the base of its links.
  bool ReadPage(const WebAddress& page, const WebAddress& end, const HttpResponse& response, const std::string& bytes) {
    ++report_.pagesRead;
    std::vector<std::string> links;
    WebAddress base = end;
    if (page == scope_.Feed() || !IsHtml(response, bytes)) {
      if (page == scope_.Feed()) links = FindFeedLinks(PageText(bytes));
    } else {
      PageLinks found = FindPageLinks(PageText(bytes));
      if (found.base) {
        if (const std::optional<WebAddress> b = ResolveWebAddress(end, *found.base)) base = *b;
      }
      links = std::move(found.links);
    }
    for (const std::string& link : links) {
      if (!QueueLink(base, link)) return false;
    }
    // Done only once its links are in the journal: a journal that could not take them all (a full
    // disk) leaves the page to be read again.
    if (end != page && state_.Queue(end.Text())) state_.MarkDone(end.Text());
    state_.MarkDone(page.Text());
    return true;
  }

  // False when the queue is full: the run stops.
  bool QueueLink(const WebAddress& base, std::string_view link) {
    const std::optional<WebAddress> resolved = ResolveWebAddress(base, link);
    if (!resolved) return true;
    std::optional<WebAddress> inScope = scope_.InScope(*resolved);
    if (!inScope || IsOtherFile(*inScope)) return true;
    // Pages that differ only in their query are one page: a calendar's or a sort's parameters
    // would make up addresses without end.
    inScope->query.reset();
    if (state_.QueuedCount() >= options_.maxQueued) {
      report_.stop = BlogDownloadStop::QueueFull;
      report_.stopDetail = "待っているアドレスが " + Grouped(options_.maxQueued) + " を超えました / more than " +
                           Grouped(options_.maxQueued) + " addresses are waiting";
      return false;
    }
    if (state_.Queue(inScope->Text()) && scope_.IsArticle(*inScope)) {
      ++articlesPending_;
      UpdateTotal();
    }
    return true;
  }

  void Failed(const std::string& text, bool article, const std::string& reason, bool later = false) {
    const std::string line = text + "  " + reason + (later ? "（次の実行でもう一度 / tried again next run）" : "");
    if (article) {
      report_.articleFailures.push_back(line);
      progress_.Finished(text, FileState::Failed, 0, reason);
    } else {
      report_.pageFailures.push_back(line);
    }
  }

  // The progress line's total: the articles through, the one being fetched, and those queued.
  void UpdateTotal(std::uint64_t taken = 0) {
    found_ = progress_.tally().done() + taken + articlesPending_;
    progress_.SetTotal(found_);
  }

  BlogDownloadReport Finish() {
    progress_.End();
    if (options_.progressed) options_.progressed(progress_.tally(), found_);
    return report_;
  }

  const BlogScope& scope_;
  HttpClient& client_;
  const BlogDownloadOptions& options_;
  DownloadProgress progress_;
  std::optional<PoliteFetcher> fetcher_;
  RobotsRules robots_;
  FolderRunLock lock_;
  CrawlState state_;
  BlogDownloadReport report_;
  int articlesFetched_ = 0, htmlArticles_ = 0;
  std::uint64_t articlesSeen_ = 0;     // article addresses taken from the queue in this run
  std::uint64_t articlesPending_ = 0;  // queued in this run and not yet taken
  std::uint64_t found_ = 0;            // the progress line's total
};

}  // namespace

std::filesystem::path BlogJournalPath(const BlogScope& scope, const std::filesystem::path& folder) {
  const WebAddress journal = [&] {
    WebAddress a = scope.Top();
    a.path += "hakobinger-download.txt";
    return a;
  }();
  const std::string local = scope.LocalPath(journal);
  const std::string host = local.substr(0, local.find('/'));
  return folder / PathFromUtf8(host) / PathFromUtf8(MirrorPathOf(journal.Text()).value_or("hakobinger-download.txt"));
}

BlogDownloadReport DownloadBlog(const BlogScope& scope, HttpClient& client, const BlogDownloadOptions& options,
                                std::ostream& progress, bool terminal) {
  return BlogCrawl(scope, client, options, progress, terminal).Run();
}
