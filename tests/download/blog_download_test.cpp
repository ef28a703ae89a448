// The whole download against a generated blog on a local server: what is saved, what is fetched, faults, resumption.
#include "blog_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <set>

#include "fault_server.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "served_blog.h"

namespace {

using std::chrono::milliseconds;
namespace fs = std::filesystem;

// Reads in binary, so the \r\n of a served entry comes back byte for byte on Windows too. A file
// that can't be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file named 0 below dir, as "blog path" → bytes ("/ponsuke/archive/3/0").
std::map<std::string, std::string> SavedPages(const fs::path& hostFolder) {
  std::map<std::string, std::string> saved;
  // A run that stops before saving anything may leave no host folder. The recursive iterator would
  // throw on a missing one, so the answer is an empty map.
  if (!fs::exists(hostFolder)) return saved;
  for (const auto& entry : fs::recursive_directory_iterator(hostFolder)) {
    // The key is the path below the host's folder with forward slashes and a leading "/", the form
    // of the blog's article paths. A test can thus compare the whole map with Articles() and catch
    // a missing, extra or altered page in one check.
    if (entry.is_regular_file() && entry.path().filename() == "0")
      saved["/" + fs::relative(entry.path(), hostFolder).generic_string()] = ReadFile(entry.path());
  }
  return saved;
}

// The expected side of the comparison with SavedPages. The paths and bodies are parallel lists:
// index i of both belongs to the same article.
std::map<std::string, std::string> Articles(const served::Blog& blog) {
  std::map<std::string, std::string> articles;
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i) articles[blog.articlePaths[i]] = blog.articleBodies[i];
  return articles;
}

// Builds an HTML reply whose last fields keep their defaults. A case that needs a cut or delayed
// answer sets those fields on the reply afterwards.
FaultReply Status(int status, std::vector<std::pair<std::string, std::string>> headers = {}, std::string body = "x") {
  return FaultReply{status, "text/html", std::move(body), std::move(headers), {}};
}

// Each test gets its own folder, server and client. The options and the folder last for the whole
// test, so a second Download is a later run over what the first one left. Call Serve before
// placing single faults with server_.Add: it puts the generated pages back at their addresses.
class BlogDownloadTest : public ::testing::Test {
 protected:
  BlogDownloadTest() {
    options_.folder = scratch_.path() / "dl";
    options_.polite.wait = milliseconds(0);
    options_.polite.retryBase = milliseconds(1);
    // Kept well below the 900 ms delay of the timeout case in the fault table, so that reply runs
    // into the limit.
    options_.polite.timeout = milliseconds(400);
    // Waits are noted down and not slept, which lets a case with a Crawl-delay of 60 s finish at
    // once.
    options_.sleep = [this](milliseconds delay) { sleeps_.push_back(delay); };
  }

  // Returns the blog it serves, so a test can compare the saved files with the same bodies. With
  // swapped false the article addresses answer with HTML in place of entries.
  served::Blog Serve(int articles, bool swapped = true) {
    served::Blog blog = served::MakeBlog(server_.base(), articles, swapped);
    served::Serve(server_, blog);
    return blog;
  }

  BlogDownloadReport Download(const served::Blog& blog) {
    // Dereferenced unchecked: the URL has to be one that BlogScope accepts, as the generated
    // blog's is.
    const BlogScope scope = *BlogScope::FromBlogUrl(blog.Url());
    std::ostringstream progress;
    BlogDownloadReport report = DownloadBlog(scope, *client_, options_, progress, false);
    // Replaced by each run, so a test that downloads twice sees the second run's lines alone.
    progress_ = progress.str();
    return report;
  }

  fs::path HostFolder() const { return options_.folder / ("127.0.0.1+" + std::to_string(server_.port())); }

  // Requests for each path, robots.txt included.
  std::map<std::string, int> Hits() const {
    // Counts from the server's start, over all runs of the test. To judge one run, take a copy
    // before it and subtract that with HitsSince.
    std::map<std::string, int> hits;
    for (const SeenRequest& r : server_.requests()) ++hits[r.path];
    return hits;
  }

  // Members are destroyed in reverse order, so the folder goes last, after the client and the
  // server are gone.
  ScratchDirectory scratch_;
  FaultServer server_;
  std::unique_ptr<HttpClient> client_ = MakeHttpClient(ProgramUserAgent());
  BlogDownloadOptions options_;
  std::vector<milliseconds> sleeps_;
  std::string progress_;  // the last run's progress lines
};

TEST_F(BlogDownloadTest, SavesExactlyTheArticlePagesAsServedAndFetchesOnlyTheBlogsPages) {
  const served::Blog blog = Serve(300);
  const BlogDownloadReport report = Download(blog);
  EXPECT_TRUE(report.whole()) << report.stopDetail;
  EXPECT_EQ(report.saved, 300u);
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
  std::set<std::string> blogPages = {"/robots.txt"};
  for (const served::Page& page : blog.pages) blogPages.insert(page.path);
  // The two checks here and the size check after the loop together prove that the requests and
  // blogPages are the same set, each address asked for once.
  for (const auto& [path, count] : Hits()) {
    EXPECT_TRUE(blogPages.count(path)) << "fetched off the blog: " << path;
    EXPECT_EQ(count, 1) << "fetched twice: " << path;
  }
  // Every page of the blog was needed: the index pages, the months, the categories, the feed.
  EXPECT_EQ(Hits().size(), blogPages.size());
  EXPECT_EQ(report.requests, blogPages.size());
  for (const SeenRequest& r : server_.requests()) EXPECT_TRUE(r.userAgent.starts_with("hakobinger-cli/")) << r.userAgent;
}

TEST_F(BlogDownloadTest, TheFolderMergesAsTheGeneratorsOwnFiles) {
  const served::Blog blog = Serve(40);
  ASSERT_TRUE(Download(blog).whole());
  // The iterator gives the files in no fixed order, while the generator lists them in its own, so
  // equal results also mean that the merge doesn't depend on the order of its input.
  std::string downloaded, generated;
  for (const auto& entry : fs::recursive_directory_iterator(HostFolder()))
    if (entry.path().filename() == "0") downloaded += entry.path().string() + "\n";
  for (const std::string& path : served::SaveArticles(scratch_.path() / "generated", blog)) generated += path + "\n";
  fs::create_directories(scratch_.path() / "a");
  fs::create_directories(scratch_.path() / "b");
  // The merge writes into the current folder, so each run gets a folder of its own and neither
  // overwrites the other's result. The scratch path must be absolute, as the second change of
  // folder and the listed paths are used from inside "a" or "b".
  fs::current_path(scratch_.path() / "a");
  ASSERT_EQ(RunCli({"merge", "--paths-from", "-"}, downloaded).status, 0);
  fs::current_path(scratch_.path() / "b");
  ASSERT_EQ(RunCli({"merge", "--paths-from", "-"}, generated).status, 0);
  const std::string merged = ReadFile(scratch_.path() / "a" / "パイルダーオン.txt");
  // ReadFile gives an empty string for a missing file, so without this line two merges that wrote
  // nothing would compare as equal.
  EXPECT_FALSE(merged.empty());
  EXPECT_EQ(merged, ReadFile(scratch_.path() / "b" / "パイルダーオン.txt"));
}

// Hits since `before`, the paths asked for at least once.
std::map<std::string, int> HitsSince(const std::map<std::string, int>& now, const std::map<std::string, int>& before) {
  // Starts from the later counts, subtracts the earlier ones and drops what comes to zero: a path
  // at 3 now and 1 before stays with 2, one at 1 and 1 disappears. `before` must be an earlier
  // copy from the same server.
  std::map<std::string, int> since = now;
  for (auto& [path, count] : since) count -= before.count(path) ? before.at(path) : 0;
  std::erase_if(since, [](const auto& hit) { return hit.second == 0; });
  return since;
}

TEST_F(BlogDownloadTest, EveryRunReadsAllListingPagesAndFetchesOnlyTheArticlesNotSaved) {
  served::Blog blog = Serve(60);
  ASSERT_TRUE(Download(blog).whole());
  std::map<std::string, int> before = Hits();
  // Nothing new: every listing page read once more, no article fetched again.
  BlogDownloadReport again = Download(blog);
  EXPECT_TRUE(again.whole());
  EXPECT_EQ(again.saved, 0u);
  EXPECT_EQ(again.newArticles, 0u);
  EXPECT_EQ(again.alreadyThere, 60u);
  // What a repeated run may ask for: robots.txt and each page that isn't an article, once.
  // Comparing whole maps also rules out any article request.
  std::map<std::string, int> listing = {{"/robots.txt", 1}};
  for (const served::Page& page : blog.pages)
    if (page.path.find("/archive/") == std::string::npos) listing[page.path] = 1;
  EXPECT_EQ(HitsSince(Hits(), before), listing);
  // robots.txt is in the map but doesn't count as a page read, hence one less.
  EXPECT_EQ(again.pagesRead, listing.size() - 1);
  // 30 new articles, more than the top page and the feed show: every one is found and fetched, and only they.
  blog = served::MakeBlog(server_.base(), 90);
  // The larger blog keeps the first 60 articles byte for byte, which is why the files saved
  // earlier still match after this run has fetched just 30.
  served::Serve(server_, blog);
  before = Hits();
  again = Download(blog);
  EXPECT_TRUE(again.whole());
  EXPECT_EQ(again.saved, 30u);
  EXPECT_EQ(again.newArticles, 30u);
  EXPECT_EQ(again.alreadyThere, 60u);
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
  for (const auto& [path, count] : HitsSince(Hits(), before)) {
    EXPECT_EQ(count, 1) << path;
    // The 9 is the length of "/archive/", and stoi stops at the next slash:
    // "/ponsuke/archive/61/0" gives 61. Articles are numbered from 1, so a new one is above 60.
    if (path.find("/archive/") != std::string::npos) EXPECT_GT(std::stoi(path.substr(path.find("/archive/") + 9)), 60) << path;
  }
}

TEST_F(BlogDownloadTest, ArticlesRejectedOrLostAreAskedForAgainByTheNextRun) {
  struct Case {
    const char* what;
    // What happens between a first run and the second; the first run may stop or miss some.
    std::function<void(served::Blog&)> first, between;
    // False where the first run leaves an article unsaved; the last two cases do their harm after
    // a run that was whole.
    bool firstWhole;
  };
  const Case cases[] = {
      {"HTML first, then the template swapped",
       [this](served::Blog& blog) {
         // The server gets the HTML version while `blog` becomes the swapped one at the same
         // address. The later step and the final comparison then use the entries, not the HTML.
         served::Serve(server_, served::MakeBlog(server_.base(), 60, /*swapped=*/false));
         blog = served::MakeBlog(server_.base(), 60);
       },
       [this](served::Blog& blog) { served::Serve(server_, blog); }, false},
      {"an article that 404s, then is there",
       [this](served::Blog& blog) { server_.Add(blog.blogPath + "archive/7/0", {Status(404)}); },
       [this](served::Blog& blog) { served::Serve(server_, blog); }, false},
      {"one article HTML among MT entries, then mended",
       [this](served::Blog& blog) {
         server_.Add(blog.blogPath + "archive/9/0", {Status(200, {}, "<!DOCTYPE html><html>x</html>")});
       },
       [this](served::Blog& blog) { served::Serve(server_, blog); }, false},
      {"a saved article deleted after a whole run", [](served::Blog&) {},
       [this](served::Blog& blog) { fs::remove(HostFolder() / blog.articlePaths[4].substr(1)); }, true},
      {"a saved article damaged after a whole run", [](served::Blog&) {},
       [this](served::Blog& blog) {
         // The file is still there under its name, so the second run has to notice that its
         // content is no good and fetch it again. Its presence alone must not count as saved.
         std::ofstream(HostFolder() / blog.articlePaths[5].substr(1), std::ios::binary | std::ios::trunc) << "TITLE: cut";
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share one fixture. Removing the folder takes away the earlier case's articles, and
    // serving the blog again below replaces the replies it had placed.
    fs::remove_all(options_.folder);
    served::Blog blog = Serve(60);
    c.first(blog);
    const BlogDownloadReport first = Download(blog);
    EXPECT_EQ(first.whole(), c.firstWhole);
    c.between(blog);
    const BlogDownloadReport second = Download(blog);
    EXPECT_TRUE(second.whole()) << second.stopDetail;
    // The sum holds however far the first run came. After the single 404, for example, one article
    // is saved now and 59 were there already.
    EXPECT_EQ(second.saved + second.alreadyThere, 60u);
    EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
  }
}

TEST_F(BlogDownloadTest, RefreshFetchesTheSavedArticlesAgainAndKeepsAFileWhoseNewCopyIsNoEntry) {
  served::Blog blog = Serve(20);
  ASSERT_TRUE(Download(blog).whole());
  // Comments were added since: a new body for every article, and one whose new copy is HTML.
  std::map<std::string, std::string> expected;
  // Only the server's answers change here. blog.articleBodies keeps the old text, so
  // Articles(blog) still describes the files on disk until the refresh.
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i) {
    const std::string& path = blog.articlePaths[i];
    const bool html = i == 3;
    const std::string body = html ? "<!DOCTYPE html><html>maintenance</html>" : blog.articleBodies[i] + "COMMENT:\r\n";
    server_.Add(path, {Status(200, {}, body)});
    // For the article that now answers with HTML the old body is expected: a rejected copy must
    // not overwrite a good file.
    expected[path] = html ? blog.articleBodies[i] : body;
  }
  const std::map<std::string, int> before = Hits();
  // Without refresh a saved article isn't fetched again, so the new bodies go unnoticed and the
  // old bytes stay.
  BlogDownloadReport plain = Download(blog);
  EXPECT_TRUE(plain.whole());
  EXPECT_EQ(plain.saved, 0u);
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
  options_.refresh = true;
  const BlogDownloadReport refreshed = Download(blog);
  EXPECT_FALSE(refreshed.whole());
  // Of the 20 articles, 19 are replaced and the HTML one is refused. None counts as new, since all
  // were known from the first run.
  EXPECT_EQ(refreshed.saved, 19u);
  EXPECT_EQ(refreshed.newArticles, 0u);
  ASSERT_EQ(refreshed.notMtEntries.size(), 1u);
  EXPECT_NE(refreshed.notMtEntries[0].find(blog.articlePaths[3]), std::string::npos);
  EXPECT_EQ(SavedPages(HostFolder()), expected);
}

TEST_F(BlogDownloadTest, RedirectsOfArticlesAndPages) {
  struct Case {
    const char* what;
    int hops;            // archive/2/0 → archive/2/0/ → archive/2/0/1 → ..., the last serving the entry
    bool saved;          // archive/2/0 saved with the entry served at the end
    const char* listed;  // in the failures otherwise
  };
  const Case cases[] = {
      {"one redirect to the address with a slash", 1, true, ""},
      {"ten redirects", 10, true, ""},
      {"eleven redirects: a trap", 11, false, "more than 10 redirects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(options_.folder);
    const served::Blog blog = Serve(20);
    const std::string article = blog.blogPath + "archive/2/0";
    std::string from = article;
    for (int hop = 1; hop <= c.hops; ++hop) {
      // The first hop leads to ".../archive/2/0/", the second to ".../archive/2/0/2", and so on.
      // Every address differs, so the limit on redirects is what ends the long chain and not the
      // loop check.
      const std::string to = article + "/" + (hop == 1 ? "" : std::to_string(hop));
      server_.Add(from, {Status(301, {{"Location", server_.base() + to}})});
      from = to;
    }
    // `from` is now the last address of the chain. The body at index 1 is that of article 2, whose
    // address starts the chain, and the entry is expected under that first address.
    server_.Add(from, {Status(200, {}, blog.articleBodies[1])});
    const std::map<std::string, int> before = Hits();
    const BlogDownloadReport report = Download(blog);
    EXPECT_EQ(report.whole(), c.saved);
    EXPECT_EQ(report.saved, c.saved ? 20u : 19u);
    const std::map<std::string, std::string> saved = SavedPages(HostFolder());
    EXPECT_EQ(saved.count(article) ? saved.at(article) : "<none>", c.saved ? blog.articleBodies[1] : "<none>");
    std::string lists;
    for (const std::string& line : report.articleFailures) lists += line + "\n";
    if (*c.listed) EXPECT_NE(lists.find(c.listed), std::string::npos) << lists;
    // No hop was asked for twice, and none past the limit.
    const std::map<std::string, int> hits = HitsSince(Hits(), before);
    for (const auto& [path, count] : hits) EXPECT_EQ(count, 1) << path;
    // With eleven hops, ten redirects are followed and the eleventh is refused, so the entry at
    // the end is never requested. With ten hops it is the last request of the chain.
    EXPECT_EQ(hits.count(from), c.saved ? 1u : 0u);
  }
}

TEST_F(BlogDownloadTest, AFirstBlankLineIsStillAnEntry) {
  served::Blog blog = Serve(10);
  for (std::size_t i = 0; i < blog.articlePaths.size(); ++i) {
    // The blank line goes into the blog's own copy as well, so the final comparison demands that
    // it is saved and not trimmed away.
    blog.articleBodies[i] = "\r\n" + blog.articleBodies[i];
    server_.Add(blog.articlePaths[i], {Status(200, {}, blog.articleBodies[i])});
  }
  const BlogDownloadReport report = Download(blog);
  EXPECT_TRUE(report.whole()) << report.stopDetail;
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
}

TEST_F(BlogDownloadTest, ABlogOfNoArticlesIsAFailure) {
  // A mistyped blog ID that the service answers with a page all the same.
  const served::Blog blog = served::MakeBlog(server_.base(), 5, true, "ponsuke-typo");
  // The blog is generated for its addresses but not served. Its top page alone is given an answer,
  // one without links, so the run finds no article and needs a stop reason of its own although
  // that page answered 200.
  server_.Add(blog.blogPath, {Status(200, {}, "<html><body>ブログが見つかりません</body></html>")});
  const BlogDownloadReport report = Download(blog);
  EXPECT_EQ(report.stop, BlogDownloadStop::NoArticles);
  EXPECT_FALSE(report.whole());
}

TEST_F(BlogDownloadTest, ListingPagesThatDifferOnlyInTheirQueryAreOnePage) {
  served::Blog blog = Serve(20);
  std::string links;
  // Fifty relative links that resolve to the same monthly path, with queries from ?page=0 to
  // ?page=49. If the query counted as part of a page's identity, each would be fetched separately.
  for (int n = 0; n < 50; ++n) links += "<a href=\"monthly/201201/?page=" + std::to_string(n) + "\">x</a>\n";
  for (served::Page& page : blog.pages)
    if (page.path == blog.blogPath) server_.Add(page.path, {Status(200, {}, links + page.body)});
  const BlogDownloadReport report = Download(blog);
  EXPECT_TRUE(report.whole());
  EXPECT_EQ(server_.hits(blog.blogPath + "monthly/201201/"), 1);
}

TEST_F(BlogDownloadTest, AQueueOverItsCapStopsTheRunWithTheReason) {
  const served::Blog blog = Serve(100);
  // Half the number of articles, so the addresses found on the listing pages can't all wait at
  // once.
  options_.maxQueued = 50;
  const BlogDownloadReport report = Download(blog);
  EXPECT_EQ(report.stop, BlogDownloadStop::QueueFull);
  EXPECT_NE(report.stopDetail.find("more than 50 addresses are waiting"), std::string::npos) << report.stopDetail;
  EXPECT_FALSE(report.whole());
  // The next run with room goes on to the whole blog.
  options_.maxQueued = kMostQueuedAddresses;
  EXPECT_TRUE(Download(blog).whole());
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
}

TEST_F(BlogDownloadTest, AddressesReadBackFromTheJournalPassTheScopeTest) {
  const served::Blog blog = Serve(10);
  // Stopping after one page leaves a journal with unfinished work, which the next run reads back.
  // A finished run would not set up this case.
  options_.maxPages = 1;
  ASSERT_EQ(Download(blog).stop, BlogDownloadStop::PageLimit);
  // A tampered journal: another blog, another port, the blog over another scheme, a made-up host.
  const fs::path journal = BlogJournalPath(*BlogScope::FromBlogUrl(blog.Url()), options_.folder);
  const std::string port = std::to_string(server_.port());
  {
    // Opened for appending, so the run's own lines stay in front of the foreign ones. The block
    // closes the stream, which gets the lines onto the disk before the next Download reads them.
    std::ofstream out(journal, std::ios::binary | std::ios::app);
    out << "Q " << server_.base() << "/other/archive/1/0\n"
        << "Q http://127.0.0.1:" << (server_.port() == 65535 ? 1 : server_.port() + 1) << "/ponsuke/archive/1/0\n"
        << "Q https://127.0.0.1:" << port << "/ponsuke/archive/2/0\n"
        << "Q http://example.com/ponsuke/archive/3/0\n"
        << "Q " << server_.base() << "/ponsuke/../other/\n";
  }
  options_.maxPages = 1000;
  const BlogDownloadReport report = Download(blog);
  EXPECT_TRUE(report.whole());
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
  // The last appended address begins with the blog's path as text but resolves to /other/, so a
  // plain prefix test would let it through. This server can't see requests to other hosts or
  // ports; for those the checks on the report and the saved pages have to do.
  EXPECT_EQ(server_.hits("/other/archive/1/0"), 0);
  EXPECT_EQ(server_.hits("/other/"), 0);
  for (const SeenRequest& r : server_.requests()) EXPECT_TRUE(r.path == "/robots.txt" || r.path.starts_with("/ponsuke/")) << r.path;
}

TEST_F(BlogDownloadTest, AnUnswappedTemplateStopsAfterTheFirstArticles) {
  const served::Blog blog = Serve(50, /*swapped=*/false);
  const BlogDownloadReport report = Download(blog);
  EXPECT_EQ(report.stop, BlogDownloadStop::TemplateMissing);
  // Three refused articles and no saved one are enough to end the run, so 47 of the 50 are never
  // requested. A single HTML page among good entries doesn't stop it, as the fault table shows.
  EXPECT_EQ(report.notMtEntries.size(), 3u);
  EXPECT_TRUE(SavedPages(HostFolder()).empty());
  int articleRequests = 0;
  for (const auto& [path, count] : Hits()) articleRequests += path.find("/archive/") != std::string::npos ? count : 0;
  EXPECT_EQ(articleRequests, 3);
}

// One fault on the generated blog, and what must come of it.
struct Fault {
  const char* what;
  // A path with a leading slash counts from the host's root; without one it is put after the
  // blog's path.
  std::string path;  // below the blog's path, or "/robots.txt"
  // Given out in order, one for each request: a 503 followed by the page fails the first request
  // and satisfies the retry.
  std::vector<FaultReply> replies;
  BlogDownloadStop stop;
  int articlesSaved;  // of 20
  // Separate from `stop`, as a run can reach its end and still miss something: a 404 article gives
  // the stop reason Whole, 19 saved and false here. The count alone doesn't decide it either,
  // since a redirect to another article also saves 19 and is true.
  bool whole;
  std::string listed;  // a part of the report's lists, or empty
  std::vector<std::pair<std::string, FaultReply>> others = {};  // further paths the fault needs
};

class BlogDownloadFaultTest : public BlogDownloadTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(BlogDownloadFaultTest, EndsAsItShould) {
  const Fault& fault = GetParam();
  served::Blog blog = Serve(20);
  const std::map<std::string, std::string> bodies = Articles(blog);
  const std::string path = fault.path.starts_with("/") ? fault.path : blog.blogPath + fault.path;
  std::vector<FaultReply> replies = fault.replies;
  for (FaultReply& r : replies) {
    // A reply with no body of its own serves the page's real bytes (an answer after a fault).
    if (r.body == "<page>") {
      // The content type is copied along with the body, so the answer after a fault is the same as
      // the one without it.
      for (const served::Page& page : blog.pages)
        if (page.path == path) r.body = page.body, r.contentType = page.contentType;
    }
    for (auto& [name, value] : r.headers)
      if (name == "Location" && value.starts_with("/")) value = server_.base() + value;
  }
  // Must come after Serve, because it replaces the generated answer at that address.
  server_.Add(path, replies);
  // Taken by value, since the test parameter is const and the Location headers are rewritten.
  // Unlike the fault's own path, these must be full paths from the host's root.
  for (auto [other, reply] : fault.others) {
    for (auto& [name, value] : reply.headers)
      if (name == "Location" && value.starts_with("/")) value = server_.base() + value;
    server_.Add(other, {reply});
  }
  const BlogDownloadReport report = Download(blog);
  EXPECT_EQ(report.stop, fault.stop) << fault.what;
  EXPECT_EQ(report.saved, static_cast<std::uint64_t>(fault.articlesSaved)) << fault.what;
  EXPECT_EQ(report.whole(), fault.whole) << fault.what;
  std::string lists;
  // The three lists are searched as one text, so a row states what must be reported but not in
  // which list.
  for (const auto* list : {&report.notMtEntries, &report.articleFailures, &report.pageFailures})
    for (const std::string& line : *list) lists += line + "\n";
  if (!fault.listed.empty()) {
    EXPECT_NE(lists.find(fault.listed), std::string::npos) << fault.what << ":\n" << lists;
  }
  // Every saved page holds the bytes served for its address.
  for (const auto& [saved, bytes] : SavedPages(HostFolder())) {
    if (bodies.count(saved)) {
      EXPECT_EQ(bytes, bodies.at(saved)) << fault.what << " " << saved;
    }
  }
  // Nothing that was answered is fetched twice, apart from the retries of the faulty address.
  for (const auto& [hit, count] : Hits()) {
    if (hit != path) {
      // This also covers redirect targets: article 11, reached both from its listing and through
      // article 10's redirect, may be requested just once.
      EXPECT_LE(count, 1) << fault.what << " " << hit;
    }
  }
}

// Marks a reply as the real page; the test body swaps in the bytes. Cases may still set a cut or a
// delay on the result, which then applies to those bytes.
const auto kPage = [](FaultReply r = {}) {
  r.status = 200;
  r.body = "<page>";
  return r;
};

// Pairs of rows pin the limits from both sides: a Crawl-delay of 60 s is waited and 61 s ends the
// run. The long robots.txt chain from /r1 to /r6 takes six redirects, one over the limit, so the
// "Disallow: /" at its end must have no effect and all 20 articles are saved. Test names are built
// from the row's index, as the descriptions hold characters that gtest names may not; a row put in
// the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Faults, BlogDownloadFaultTest,
    ::testing::Values(
        Fault{"429 with Retry-After, then the page", "archive/5/0", {Status(429, {{"Retry-After", "1"}}), kPage()},
              BlogDownloadStop::Whole, 20, true, ""},
        Fault{"503 on an index page, then the page", "index2_0.html", {Status(503), kPage()}, BlogDownloadStop::Whole, 20, true, ""},
        Fault{"a connection dropped mid-body, then the page", "archive/6/0",
              {[] { FaultReply r = kPage(); r.cutAfter = 10; return r; }(), kPage()}, BlogDownloadStop::Whole, 20, true, ""},
        Fault{"a timeout, then the page", "archive/7/0", {[] { FaultReply r = kPage(); r.delay = milliseconds(900); return r; }(), kPage()},
              BlogDownloadStop::Whole, 20, true, ""},
        Fault{"500 for good: left for the next run", "archive/8/0", {Status(500)}, BlogDownloadStop::Whole, 19, false,
              "archive/8/0"},
        Fault{"a 404 article", "archive/9/0", {Status(404)}, BlogDownloadStop::Whole, 19, false, "archive/9/0  HTTP 404"},
        Fault{"a redirect in the blog to a missing page", "archive/10/0", {Status(301, {{"Location", "/ponsuke/archive/1000/0"}})},
              BlogDownloadStop::Whole, 19, false, "archive/1000/0"},
        Fault{"a redirect in the blog to another article: that one is saved", "archive/10/0",
              {Status(301, {{"Location", "/ponsuke/archive/11/0"}})}, BlogDownloadStop::Whole, 19, true, ""},
        Fault{"a redirect to a page robots.txt forbids", "archive/10/0", {Status(301, {{"Location", "/ponsuke/private/10"}})},
              BlogDownloadStop::Whole, 19, false, "robots.txt forbids", {{"/robots.txt", Status(200, {}, "User-agent: *\nDisallow: /ponsuke/private/\n")}}},
        Fault{"a redirect chain back to where it started", "archive/10/0",
              {Status(302, {{"Location", "/ponsuke/archive/10/x"}})}, BlogDownloadStop::Whole, 19, false, "redirected in a loop",
              {{"/ponsuke/archive/10/x", Status(302, {{"Location", "/ponsuke/archive/10/0"}})}}},
        Fault{"a redirect off the blog is not followed", "archive/11/0", {Status(302, {{"Location", "https://example.com/x"}})},
              BlogDownloadStop::Whole, 19, false, "redirected off the blog to https://example.com/x"},
        Fault{"a redirect to another scheme, with a terminal's control bytes: escaped", "archive/11/0",
              {Status(302, {{"Location", "mailto:x\x1b]0;title\x07\x1b[2J"}})}, BlogDownloadStop::Whole, 19, false,
              "redirected off the blog to mailto:x\\x1b]0;title\\x07\\x1b[2J"},
        Fault{"a redirect to another blog of the host", "archive/12/0", {Status(302, {{"Location", "/other/archive/12/0"}})},
              BlogDownloadStop::Whole, 19, false, "/other/archive/12/0"},
        Fault{"a redirect loop", "archive/13/0", {Status(302, {{"Location", "/ponsuke/archive/13/0"}})}, BlogDownloadStop::Whole,
              19, false, "redirected in a loop"},
        Fault{"an HTML page where an article should be", "archive/14/0", {Status(200, {}, "<html><body>x</body></html>")},
              BlogDownloadStop::Whole, 19, false, "archive/14/0"},
        Fault{"robots.txt 404: everything may be fetched", "/robots.txt", {Status(404)}, BlogDownloadStop::Whole, 20, true, ""},
        Fault{"robots.txt 500: nothing may be fetched", "/robots.txt", {Status(500)}, BlogDownloadStop::RobotsUnreadable, 0, false,
              ""},
        Fault{"robots.txt forbids the blog", "/robots.txt", {Status(200, {}, "User-agent: *\nDisallow: /ponsuke/\n")},
              BlogDownloadStop::RobotsForbid, 0, false, ""},
        Fault{"robots.txt forbids one article", "/robots.txt",
              {Status(200, {}, "User-agent: *\nDisallow: /ponsuke/archive/3/\nDisallow: /other/\n")}, BlogDownloadStop::Whole, 19,
              false, "archive/3/0  robots.txt"},
        Fault{"robots.txt with a byte-order mark before its first line", "/robots.txt",
              {Status(200, {}, "\xEF\xBB\xBFUser-agent: *\nDisallow: /\n")}, BlogDownloadStop::RobotsForbid, 0, false, ""},
        Fault{"a Crawl-delay of 61 s", "/robots.txt", {Status(200, {}, "User-agent: *\nCrawl-delay: 61\n")},
              BlogDownloadStop::CrawlDelayTooLong, 0, false, ""},
        Fault{"a Crawl-delay of 1e300 s", "/robots.txt", {Status(200, {}, "User-agent: *\nCrawl-delay: 1e300\n")},
              BlogDownloadStop::CrawlDelayTooLong, 0, false, ""},
        Fault{"a Crawl-delay of inf", "/robots.txt", {Status(200, {}, "User-agent: *\nCrawl-delay: inf\n")},
              BlogDownloadStop::CrawlDelayTooLong, 0, false, ""},
        Fault{"a Crawl-delay of 60 s is waited", "/robots.txt", {Status(200, {}, "User-agent: *\nCrawl-delay: 60\n")},
              BlogDownloadStop::Whole, 20, true, ""},
        Fault{"robots.txt redirected to a missing file: all allowed", "/robots.txt",
              {Status(302, {{"Location", "/real-robots.txt"}})}, BlogDownloadStop::Whole, 20, true, ""},
        Fault{"robots.txt redirected to rules: they count", "/robots.txt", {Status(302, {{"Location", "/r1"}})},
              BlogDownloadStop::RobotsForbid, 0, false, "",
              {{"/r1", Status(301, {{"Location", "/r2"}})}, {"/r2", Status(200, {}, "User-agent: *\nDisallow: /ponsuke/\n")}}},
        Fault{"robots.txt after more than 5 redirects: taken as missing", "/robots.txt", {Status(302, {{"Location", "/r1"}})},
              BlogDownloadStop::Whole, 20, true, "",
              {{"/r1", Status(302, {{"Location", "/r2"}})}, {"/r2", Status(302, {{"Location", "/r3"}})},
               {"/r3", Status(302, {{"Location", "/r4"}})}, {"/r4", Status(302, {{"Location", "/r5"}})},
               {"/r5", Status(302, {{"Location", "/r6"}})}, {"/r6", Status(200, {}, "User-agent: *\nDisallow: /\n")}}}),
    [](const ::testing::TestParamInfo<Fault>& param) { return "fault" + std::to_string(param.index); });

TEST_F(BlogDownloadTest, RobotsTxtsCrawlDelayIsTheLeastWait) {
  const served::Blog blog = Serve(5);
  // The rule names the program's own agent and not "*", so the test also needs the group to be
  // matched by name.
  server_.Add("/robots.txt", {Status(200, {}, "User-agent: hakobinger-cli\nCrawl-delay: 0.25\n")});
  // Time passes only by the waits: on a loaded machine the real time between two requests would shorten them.
  auto now = std::chrono::steady_clock::time_point();
  options_.clock = [&now] { return now; };
  // The sleep moves the false clock forward by the time asked for. Both must be replaced together:
  // a clock that stood still would never show that a wait has passed.
  options_.sleep = [this, &now](milliseconds delay) {
    sleeps_.push_back(delay);
    now += delay;
  };
  const BlogDownloadReport report = Download(blog);
  EXPECT_TRUE(report.whole());
  EXPECT_EQ(report.crawlDelay, 0.25);
  // A wait before every request after robots.txt, none shorter than the delay.
  ASSERT_GE(sleeps_.size(), report.requests - 1);
  // 0.25 s is 250 ms. The fixture sets the program's own wait to 0, so the delay can only come
  // from robots.txt.
  for (const milliseconds wait : sleeps_) EXPECT_GE(wait, milliseconds(250));
}

TEST_F(BlogDownloadTest, ThePageLimitStopsARunAndTheNextGoesOn) {
  const served::Blog blog = Serve(30);
  options_.maxPages = 10;
  BlogDownloadReport report = Download(blog);
  EXPECT_EQ(report.stop, BlogDownloadStop::PageLimit);
  options_.maxPages = 1000;
  report = Download(blog);
  EXPECT_TRUE(report.whole());
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
  // The hits cover both runs. robots.txt is read anew by each, while a page that the stopped run
  // had already read isn't asked for again. That differs from a run after a whole one, which reads
  // all listing pages afresh.
  for (const auto& [path, count] : Hits()) EXPECT_EQ(count, path == "/robots.txt" ? 2 : 1) << path;
}

TEST_F(BlogDownloadTest, AResumedRunsProgressCountsTheArticlesFoundBefore) {
  const served::Blog blog = Serve(30);
  options_.maxPages = 2;  // the top page and the feed: the ten newest articles found, none fetched
  ASSERT_EQ(Download(blog).stop, BlogDownloadStop::PageLimit);
  options_.maxPages = 1000;
  ASSERT_TRUE(Download(blog).whole());
  // The ten articles were found by the first run, yet the total in the second run's first line
  // includes them. progress_ holds that second run's output alone.
  EXPECT_TRUE(progress_.starts_with("[1/10] ")) << progress_.substr(0, 200);
}

TEST_F(BlogDownloadTest, AServerThatStopsAnsweringEndsTheRunAndTheNextGoesOn) {
  const served::Blog blog = Serve(30);
  // The eleven newest articles each fail five times in a row. One article that keeps failing is
  // left for the next run, but so many together must be taken as a lost connection and end this
  // one.
  for (int n = 20; n <= 30; ++n) server_.Add(blog.blogPath + "archive/" + std::to_string(n) + "/0", {Status(503), Status(503), Status(503), Status(503), Status(503), kPage()});
  BlogDownloadReport report = Download(blog);
  EXPECT_EQ(report.stop, BlogDownloadStop::ConnectionLost);
  EXPECT_FALSE(report.whole());
  // Puts the normal pages back in place of the failing replies, so the next run meets a healthy
  // server and can finish from what is saved.
  served::Serve(server_, blog);
  report = Download(blog);
  EXPECT_TRUE(report.whole());
  EXPECT_EQ(SavedPages(HostFolder()), Articles(blog));
}

}  // namespace
