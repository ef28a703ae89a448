// The crawl: robots.txt, the queue of the blog's pages, article pages saved as served, the others read for links.
#include "blog_download.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "cp932_utf8.h"
#include "crawl_state.h"
#include "download_progress.h"
#include "file_io.h"
#include "mirror_path.h"
#include "mt_page.h"
#include "page_links.h"
#include "replacing_save.h"
#include "robots_txt.h"
#include "server_silence.h"

namespace {

// A body held in memory: pages are small, and an article is checked whole before it is saved.
class MemorySink final : public RestartableSink {
 public:
  explicit MemorySink(std::size_t limit = std::string::npos) : limit_(limit) {}
  bool Write(std::string_view piece) override {
    // Bytes past the limit are dropped but still reported as taken, so a long body does not turn
    // into a failed write. With a limit of 10 and 8 bytes held, a piece of 5 adds its first 2. The
    // size test first keeps the subtraction from wrapping.
    if (bytes.size() < limit_) bytes.append(piece.substr(0, limit_ - bytes.size()));
    return true;
  }
  bool Restart() override {
    bytes.clear();
    return true;
  }
  std::string bytes;

 private:
  std::size_t limit_;
};

// Judges by the lead byte and the continuation bytes that must follow it: 0xE3 announces 3 bytes,
// while 0x82, a common lead byte in code page 932, announces none and ends the test. Empty input
// counts as valid.
bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the input is refused here, which also keeps the loop below
    // within bounds.
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A page as UTF-8 for the tokenizer only: UTF-8 as it is, anything else read as code page 932,
// the service's own. The saved bytes are never these.
std::string PageText(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  // Built on the first page that needs it and shared by later calls.
  static const Cp932ToUtf8 decoder;
  std::string text;
  decoder.Append(bytes, text);
  return text;
}

// Lowers ASCII letters only, whatever the locale, and leaves the bytes of multi-byte characters
// alone.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// Files that are no page of the blog: a link to one is not followed (images are `images --download`'s).
bool IsOtherFile(const WebAddress& address) {
  // Only the last path segment counts, so a dot in a folder name is no extension:
  // "/blog/v1.2/A.JPG" gives "a.jpg", then "jpg". Without a slash, rfind's npos plus 1 is 0 and
  // the whole path is the name.
  const std::size_t slash = address.path.rfind('/');
  const std::string name = Lower(std::string_view(address.path).substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  static constexpr std::string_view kOther[] = {"jpg", "jpeg", "png", "gif", "webp", "bmp", "svg", "ico", "tif", "tiff",
                                                "css", "js", "zip", "lzh", "pdf", "mp3", "mp4", "m4a", "wav", "mov",
                                                "avi", "wmv", "flv", "swf", "exe", "doc", "docx", "xls", "xlsx"};
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  return std::find(std::begin(kOther), std::end(kOther), extension) != std::end(kOther);
}

// A Content-Type that is present decides alone; the first 512 bytes are searched for a tag only
// when the header is missing or empty.
bool IsHtml(const HttpResponse& response, const std::string& bytes) {
  const std::string type = Lower(FindHeader(response.headers, "Content-Type").value_or(""));
  if (type.find("html") != std::string::npos) return true;
  if (!type.empty()) return false;
  const std::string start = Lower(std::string_view(bytes).substr(0, 512));
  return start.find("<html") != std::string::npos || start.find("<!doctype") != std::string::npos;
}

std::string StatusReason(const FetchResult& result) {
  if (result.response.failure != HttpFailure::None) return result.response.failureText;
  return "HTTP " + std::to_string(result.response.status);
}

// Keeps references to the scope, client and options, so they must outlive it. Counters and report
// are not reset, so one object serves one Run.
class BlogCrawl {
 public:
  BlogCrawl(const BlogScope& scope, HttpClient& client, const BlogDownloadOptions& options, std::ostream& progress,
            bool terminal)
      : scope_(scope), client_(client), options_(options), progress_(progress, terminal, 0) {}

  BlogDownloadReport Run() {
    // Comes before the journal is opened, so a blog that robots.txt rules out leaves the journal
    // untouched.
    if (!ReadRobots()) return Finish();
    PoliteOptions polite = options_.polite;
    if (report_.crawlDelay) {
      // Seconds to milliseconds, and the longer wait wins: with a wait of 1000 ms, a Crawl-delay
      // of 1.5 gives 1500 ms and one of 0.5 changes nothing.
      const auto delay = std::chrono::milliseconds(static_cast<long long>(*report_.crawlDelay * 1000.0));
      polite.wait = std::max(polite.wait, delay);
    }
    fetcher_.emplace(client_, polite, options_.sleep);
    // The crawl's fetcher starts with no wait of its own: the wait after robots.txt comes here.
    if (polite.wait.count() > 0) {
      if (options_.sleep) options_.sleep(polite.wait);
      else std::this_thread::sleep_for(polite.wait);
    }

    const std::vector<std::string> seeds = {scope_.Top().Text(), scope_.Feed().Text()};
    std::string error;
    if (!state_.Open(BlogJournalPath(scope_, options_.folder), seeds, error)) {
      report_.stop = BlogDownloadStop::StateUnwritable;
      report_.stopDetail = error;
      return Finish();
    }
    ServerSilence silence;
    std::uint64_t fetches = 0;
    // Each break before the fetch leaves the address in hand marked neither done nor failed, so
    // the journal still has it as queued for the next run.
    for (std::string text; state_.Next(text);) {
      if (options_.progressed) options_.progressed(progress_.tally(), found_);
      if (options_.stopRequested && options_.stopRequested()) {
        report_.stop = BlogDownloadStop::Interrupted;
        break;
      }
      // Catches a journal write that failed while the previous address was handled, before
      // anything more is fetched.
      if (!state_.ok()) {
        report_.stop = BlogDownloadStop::StateUnwritable;
        report_.stopDetail = PathToUtf8(state_.path());
        break;
      }
      // Counts addresses fetched, not tries: retries go into report_.requests, and articles found
      // on disk cost nothing.
      if (fetches >= options_.maxPages) {
        report_.stop = BlogDownloadStop::PageLimit;
        break;
      }
      const std::optional<WebAddress> address = ParseWebAddress(text);
      if (!address) continue;
      const bool article = scope_.IsArticle(*address);
      // An address queued by an earlier run was never counted in articlesPending_; the guard keeps
      // the unsigned counter from wrapping below zero.
      if (article && articlesPending_ > 0) --articlesPending_;
      // The article moves from pending to in hand, so the total holds steady: 4 done and 3 pending
      // make 7, then 4 + 1 + 2 is 7 again.
      if (article) UpdateTotal(1);
      if (!robots_.Allows(address->PathAndQuery())) {
        state_.MarkFailed(text);
        Failed(text, article, "robots.txt で禁止 / forbidden by robots.txt");
        continue;
      }
      if (article && AlreadySaved(*address)) {
        progress_.Finished(text, FileState::AlreadyThere, 0);
        state_.MarkDone(text);
        continue;
      }
      ++fetches;
      MemorySink sink;
      // No redirects are followed here, because Redirected must check that the target lies in the
      // blog before it is requested.
      const FetchResult result = fetcher_->Fetch(text, sink, {}, 0);
      report_.requests += static_cast<std::uint64_t>(result.tries);
      const FetchVerdict verdict = VerdictOf(result);
      // Told of each result, good or bad, ahead of the branches below, since it judges pages in a
      // row.
      const bool serverGone = silence.StopsAfter(result);
      if (verdict == FetchVerdict::Failed) {
        // Left queued: a later run tries it again.
        Failed(text, article, StatusReason(result), /*later=*/true);
        if (serverGone) {
          report_.stop = BlogDownloadStop::ConnectionLost;
          break;
        }
        continue;
      }
      if (verdict == FetchVerdict::Answered) {
        // A false return ends the crawl; SaveArticle has set report_.stop by then.
        if (article ? !SaveArticle(*address, text, sink.bytes) : !ReadPage(*address, result.response, sink.bytes))
          break;
      } else if (result.response.status >= 300 && result.response.status < 400) {
        Redirected(*address, text, article, result.response);
      } else {
        // An answer that is neither a page nor a redirect settles the address for this round,
        // unlike the failed fetch above, which stays queued.
        state_.MarkFailed(text);
        Failed(text, article, StatusReason(result));
      }
    }
    // A round is closed only when nothing stopped it early; otherwise the next run would start
    // over instead of resuming the queue. ok() is asked again because the last address has no
    // further loop pass to check its write.
    if (report_.stop == BlogDownloadStop::Whole && state_.QueuedCount() == 0 && state_.ok()) state_.FinishRound();
    return Finish();
  }

 private:
  // robots.txt by RFC 9309: 2xx read, 4xx all allowed, 5xx or no answer nothing allowed, up to 5 redirects.
  bool ReadRobots() {
    // Uses the caller's own wait, as the Crawl-delay is not known until this file is read.
    PoliteOptions polite = options_.polite;
    PoliteFetcher robotsFetcher(client_, polite, options_.sleep);
    MemorySink sink(kRobotsTxtReadLimit);
    const FetchResult result = robotsFetcher.Fetch(scope_.Robots().Text(), sink, {}, 5);
    report_.requests += static_cast<std::uint64_t>(result.tries);
    const int status = result.response.status;
    // Too many redirects count like a missing file. 429 asks the client to slow down and says
    // nothing about the rules, so it falls through to the unreadable case with 5xx: 404 allows
    // everything, 429 and 503 stop the run.
    if (result.response.failure == HttpFailure::TooManyRedirects || (status >= 400 && status < 500 && status != 429)) {
      robots_ = RobotsRules::AllowAll();
    } else if (status >= 200 && status < 300 && result.response.failure == HttpFailure::None) {
      robots_ = RobotsRules::Parse(PageText(sink.bytes), kRobotsProductToken);
    } else {
      report_.stop = BlogDownloadStop::RobotsUnreadable;
      report_.stopDetail = StatusReason(result);
      return false;
    }
    report_.crawlDelay = robots_.CrawlDelay();
    // The crawl starts from the top page, so a ban on it ends the run. The delay is stored first
    // and is reported even then.
    if (!robots_.Allows(scope_.Top().PathAndQuery())) {
      report_.stop = BlogDownloadStop::RobotsForbid;
      report_.stopDetail = scope_.Robots().Text();
      return false;
    }
    return true;
  }

  // Used by both AlreadySaved and SaveArticle, so the place looked in is the place written to. The
  // host folder is LocalPath up to its first slash, such as "fanblogs.jp+8080" for a blog on port
  // 8080; the rest comes from MirrorPathOf.
  std::filesystem::path LocalFile(const WebAddress& article) const {
    const std::optional<std::string> below = MirrorPathOf(article.Text());
    std::string host = scope_.LocalPath(article);
    host = host.substr(0, host.find('/'));
    return options_.folder / PathFromUtf8(host) / PathFromUtf8(below.value_or("0"));
  }

  // An article whose file stands there as an MT entry (saved by a run that stopped before its
  // journal said so) is not fetched again.
  bool AlreadySaved(const WebAddress& article) const {
    std::ifstream in(LocalFile(article), std::ios::binary);
    if (!in) return false;
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The same test SaveArticle applies before writing, so a file of another kind standing there
    // does not count and the article is fetched.
    return IsMtEntryPage(bytes);
  }

  // Returns false only when the whole run must end, with the stop reason set; a single article
  // that is no MT entry is recorded and the crawl goes on.
  bool SaveArticle(const WebAddress& article, const std::string& text, const std::string& bytes) {
    ++articlesFetched_;
    if (!IsMtEntryPage(bytes)) {
      state_.MarkFailed(text);
      report_.notMtEntries.push_back(text);
      progress_.Finished(text, FileState::Failed, 0, "MT 形式ではありません / not an MT entry");
      // The two counters are equal only while every article fetched in this run failed the MT
      // test. With a check of 3, three such pages stop the run at the third; one MT entry among
      // them keeps the counters apart for good.
      if (++htmlArticles_ == articlesFetched_ && articlesFetched_ >= options_.firstArticlesToCheck) {
        report_.stop = BlogDownloadStop::TemplateMissing;
        return false;
      }
      return true;
    }
    const std::filesystem::path file = LocalFile(article);
    std::error_code ignored;
    // The error can be ignored because a missing folder makes the save below fail, and that gives
    // the reason.
    std::filesystem::create_directories(file.parent_path(), ignored);
    ReplacingSave save(file);
    if (!save.Open() || !save.output().Write(bytes) || !save.Commit()) {
      report_.stop = BlogDownloadStop::StateUnwritable;
      report_.stopDetail = PathToUtf8(file) + ": " + save.Reason();
      return false;
    }
    // Marked only after Commit, so the journal does not claim a file that is not in place. A run
    // that ends between the two is covered by AlreadySaved.
    state_.MarkDone(text);
    ++report_.saved;
    report_.bytes += bytes.size();
    progress_.Finished(text, FileState::Downloaded, bytes.size());
    return true;
  }

  bool ReadPage(const WebAddress& page, const HttpResponse& response, const std::string& bytes) {
    ++report_.pagesRead;
    std::vector<std::string> links;
    WebAddress base = page;
    // The feed is read by its own link finder whatever its content type; other pages that are not
    // HTML yield no links but are still marked done.
    if (page == scope_.Feed() || !IsHtml(response, bytes)) {
      if (page == scope_.Feed()) links = FindFeedLinks(PageText(bytes));
    } else {
      PageLinks found = FindPageLinks(PageText(bytes));
      if (found.base) {
        // A base address in the page may itself be relative, so it is resolved against the page;
        // one that cannot be resolved leaves the page's address as the base.
        if (const std::optional<WebAddress> b = ResolveWebAddress(page, *found.base)) base = *b;
      }
      links = std::move(found.links);
    }
    // Links are queued before the page is marked done. In the reverse order, a run ending in
    // between would lose them, as the page would not be read again in this round.
    for (const std::string& link : links) QueueLink(base, link);
    state_.MarkDone(page.Text());
    return true;
  }

  void QueueLink(const WebAddress& base, std::string_view link) {
    const std::optional<WebAddress> resolved = ResolveWebAddress(base, link);
    if (!resolved) return;
    // InScope also gives the address the blog's own scheme, so http and https links to one page
    // become one queue entry.
    const std::optional<WebAddress> inScope = scope_.InScope(*resolved);
    if (!inScope || IsOtherFile(*inScope)) return;
    // Queue must come first: pages that are no articles need queueing too, and its false for a
    // known address keeps an article from being counted twice.
    if (state_.Queue(inScope->Text()) && scope_.IsArticle(*inScope)) {
      ++articlesPending_;
      UpdateTotal();
    }
  }

  // A redirect is followed as a link would be: in the blog, its target is queued; off it, never fetched.
  void Redirected(const WebAddress& from, const std::string& text, bool article, const HttpResponse& response) {
    const std::optional<std::string_view> header = FindHeader(response.headers, "Location");
    const std::optional<std::string> location = header ? std::optional<std::string>(std::string(*header)) : std::nullopt;
    const std::optional<WebAddress> target = location ? ResolveWebAddress(from, *location) : std::nullopt;
    const std::optional<WebAddress> inScope = target ? scope_.InScope(*target) : std::nullopt;
    if (!inScope) {
      state_.MarkFailed(text);
      Failed(text, article, "ブログの外へ転送 / redirected off the blog to " + (target ? target->Text() : location.value_or("?")));
      return;
    }
    // The redirecting address itself is tried again by a later round: only its target is a page.
    const std::string next = inScope->Text();
    // Must precede the IsPending test. If A redirects to B and B back to A, A is failed and B
    // queued; then B is failed, A is already known and no longer pending, and the loop is
    // reported.
    state_.MarkFailed(text);
    if (next != text && (state_.Queue(next) || state_.IsPending(next))) return;
    Failed(text, article, "転送が回っているか、転送先を取れません / redirected in a loop or to a page that failed: " + next);
  }

  // Only reports; marking the journal is left to the caller, since some failures stay queued.
  // Progress is told of articles alone, because its tally counts articles.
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

  // Each way out of Run passes through here, so the caller gets a last progressed call with the
  // final numbers; the loop only reports before each page.
  BlogDownloadReport Finish() {
    progress_.End();
    if (options_.progressed) options_.progressed(progress_.tally(), found_);
    // Every article page in DIR by this run's journal, less those this run saved.
    const std::size_t done = state_.CountDone([this](const std::string& text) {
      const std::optional<WebAddress> address = ParseWebAddress(text);
      return address && scope_.IsArticle(*address);
    });
    // With 120 done and 20 saved now, 100 were there already, including files AlreadySaved found.
    // The min keeps the unsigned difference from going below zero.
    report_.alreadyThere = done - std::min<std::size_t>(done, report_.saved);
    return report_;
  }

  const BlogScope& scope_;
  HttpClient& client_;
  const BlogDownloadOptions& options_;
  DownloadProgress progress_;
  // Empty until robots.txt has been read, as its wait depends on the Crawl-delay.
  std::optional<PoliteFetcher> fetcher_;
  RobotsRules robots_;
  CrawlState state_;
  BlogDownloadReport report_;
  int articlesFetched_ = 0, htmlArticles_ = 0;
  std::uint64_t articlesPending_ = 0;  // queued in this run and not yet taken
  std::uint64_t found_ = 0;            // the progress line's total
};

}  // namespace

// Treats the journal as if it were a page under the blog's top path and places it by the same
// steps as LocalFile, so it shares the host folder with the articles.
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

// Each call starts with fresh counters and a fresh report; what carries over between runs is the
// journal and the saved files.
BlogDownloadReport DownloadBlog(const BlogScope& scope, HttpClient& client, const BlogDownloadOptions& options,
                                std::ostream& progress, bool terminal) {
  return BlogCrawl(scope, client, options, progress, terminal).Run();
}
