// A server that means harm: bodies past their limits, trickles past the deadline, answers no client may trust, escapes in its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "fault_table.h"
#include "http_transfer.h"
#include "image_download.h"
#include "image_manifest.h"
#include "polite_fetcher.h"
#include "scratch_directory.h"
#include "string_sink.h"

namespace {

using std::chrono::milliseconds;
namespace fs = std::filesystem;

// The retry pause is kept at a few milliseconds, but the deadline runs in real time: each try that
// a trickle holds open costs its test about a second and a half.
PoliteOptions QuickOptions() {
  PoliteOptions options;
  options.wait = milliseconds(0);
  options.retryBase = milliseconds(10);
  // The idle timeout well above a trickle's pause, the deadline well short of its whole time: a
  // trickle ends at the deadline, not by the idle timeout.
  options.timeout = milliseconds(5000);
  options.deadline = milliseconds(1500);
  return options;
}

// The cast matters where char is signed: bytes of 0x80 and up, as in the Japanese half of the
// messages, would be negative, count as below 0x20 and fail every such text. A tab passes; a line
// feed and DEL (0x7f) do not.
bool HasRawControl(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return true;
  return false;
}

// A body past its limit: a page's or an image's fails, robots.txt's start is read and stands.
struct LimitCase {
  std::string name;
  std::string path;
  FaultReply reply;
  FetchVerdict verdict;
  std::uint64_t bytes;  // what the sink holds at the end (for a failure: at most this)
  // True just where a body over its limit still counts as an answer because its start was kept; a
  // page that fails for its size leaves it false.
  bool cutShort;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing row would be shown as a dump of the struct's raw bytes.
void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class BodyLimits : public testing::TestWithParam<LimitCase> {};

// Each row gets a server with one reply and goes through the fetcher, not the bare client, so the
// count of tries is tested along with the limit.
TEST_P(BodyLimits, EndAtTheLimitCountedAfterDecoding) {
  const LimitCase& row = GetParam();
  FaultServer server;
  server.Add(row.path, {row.reply});
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  PoliteFetcher fetcher(*client, QuickOptions(), [](milliseconds) {});
  StringSink sink;
  const FetchResult result = fetcher.Fetch(server.base() + row.path, sink);
  EXPECT_EQ(VerdictOf(result), row.verdict) << result.response.failureText;
  EXPECT_EQ(result.tries, 1) << "a body past its limit is not asked for again";
  EXPECT_EQ(result.response.cutShort, row.cutShort);
  // An answer must hold exactly the expected bytes, in the sink and in the response's own count. A
  // failed transfer may stop with less in the sink, so there only the upper bound is checked.
  if (row.verdict == FetchVerdict::Answered) {
    EXPECT_EQ(sink.text.size(), row.bytes);
    EXPECT_EQ(result.response.bodyBytes, row.bytes);
  } else {
    EXPECT_EQ(result.response.failure, HttpFailure::TooLarge);
    EXPECT_EQ(result.response.failureText, "16 MB より大きい / larger than 16 MB");
    EXPECT_LE(sink.text.size(), row.bytes);
  }
}

constexpr std::uint64_t kPage = kPageBodyLimit.bytes, kRobots = kRobotsBodyLimit.bytes;

// Each limit is met from both sides. A page of exactly kPage bytes is answered whole, so the limit
// itself is still allowed. The long robots.txt is 14 + 614400 = 614414 bytes and is cut to
// kRobots; the short one is 14 + 9 = 23 bytes and arrives whole, with cutShort false. The names
// become parts of test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyLimits,
    testing::Values(
        LimitCase{"endless_page", "/b/", EndlessReply("<html>", "text/html"), FetchVerdict::Failed, kPage, false},
        LimitCase{"gzip_bomb_page", "/b/archive/1/0", GzipBombReply("<html>", 100u << 20, "text/html"),
                  FetchVerdict::Failed, kPage, false},
        LimitCase{"page_of_just_the_limit", "/b/archive/2/0", BodyReply(std::string(kPage, 'a'), "text/html"),
                  FetchVerdict::Answered, kPage, false},
        LimitCase{"endless_robots_txt", "/robots.txt", EndlessReply("User-agent: *\nDisallow: /x\n", "text/plain"),
                  FetchVerdict::Answered, kRobots, true},
        LimitCase{"gzip_bomb_robots_txt", "/robots.txt", GzipBombReply("User-agent: *\n", 50u << 20, "text/plain"),
                  FetchVerdict::Answered, kRobots, true},
        LimitCase{"long_robots_txt_with_its_length", "/robots.txt",
                  BodyReply("User-agent: *\n" + std::string(600u << 10, '#'), "text/plain"), FetchVerdict::Answered,
                  kRobots, true},
        LimitCase{"short_robots_txt_whole", "/robots.txt", BodyReply("User-agent: *\nAllow: /\n", "text/plain"),
                  FetchVerdict::Answered, 23, false}),
    [](const testing::TestParamInfo<LimitCase>& param) { return param.param.name; });

// The whole path decides: a query after it changes nothing, while a folder before it or a suffix
// after it makes the address an ordinary page with the page limit.
TEST(BodyLimitFor, RobotsTxtByItsPathTheRestByTheSink) {
  StringSink page;
  EXPECT_TRUE(BodyLimitFor("https://fanblogs.jp/robots.txt", page).keepsStart);
  EXPECT_TRUE(BodyLimitFor("http://127.0.0.1:8080/robots.txt?x", page).keepsStart);
  EXPECT_EQ(BodyLimitFor("https://fanblogs.jp/b/robots.txt", page).bytes, kPageBodyLimit.bytes);
  EXPECT_EQ(BodyLimitFor("https://fanblogs.jp/robots.txt.html", page).bytes, kPageBodyLimit.bytes);
}

// A trickle that keeps the idle timeout at bay ends at the deadline, as a timeout, and is retried like one.
TEST(RequestDeadline, ATrickleIsATimeoutAndIsTriedAgain) {
  FaultServer server;
  // Replies are served in order: the first try meets the trickle, the second the good page.
  server.Add("/b/", {TrickleReply(std::string(100, 'a'), kTricklePause, "text/html"), BodyReply("<html>ok</html>", "text/html")});
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  PoliteFetcher fetcher(*client, QuickOptions(), [](milliseconds) {});
  StringSink sink;
  const FetchResult result = fetcher.Fetch(server.base() + "/b/", sink);
  EXPECT_EQ(VerdictOf(result), FetchVerdict::Answered) << result.response.failureText;
  EXPECT_EQ(result.tries, 2);
  // Equality also shows that the bytes of the first try are gone: had the sink kept them, some of
  // the trickle's a's would stand before the page.
  EXPECT_EQ(sink.text, "<html>ok</html>");

  // The same trickle through the client alone, with no fetcher to retry and hide the first
  // failure. The idle timeout of 10 s is far above the 1.2 s deadline, so a Timeout here comes
  // from the deadline.
  HttpRequest request;
  request.url = server.base() + "/b/trickle";
  server.Add("/b/trickle", {TrickleReply(std::string(100, 'a'), kTricklePause, "text/html")});
  request.timeout = milliseconds(10000);
  request.deadline = milliseconds(1200);
  StringSink alone;
  const HttpResponse response = client->Get(request, alone);
  EXPECT_EQ(response.failure, HttpFailure::Timeout) << response.failureText;
  EXPECT_LT(alone.text.size(), 100u);
}

TEST(UntrustworthyAnswers, TwoContentLengthsThatDifferAreAFailureNotTriedAgain) {
  FaultServer server;
  FaultReply reply = BodyReply(std::string(60, 'p'), "image/png");
  // The body really has 60 bytes, so one of the two headers is true. The answer is refused all the
  // same, since the client cannot know which length to believe.
  reply.headers = {{"Content-Length", "50"}, {"Content-Length", "60"}};
  server.Add("/b/x.png", {reply});
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  PoliteFetcher fetcher(*client, QuickOptions(), [](milliseconds) {});
  StringSink sink;
  const FetchResult result = fetcher.Fetch(server.base() + "/b/x.png", sink);
  EXPECT_EQ(result.response.failure, HttpFailure::BadAnswer) << result.response.failureText;
  EXPECT_EQ(result.tries, 1);
  EXPECT_NE(result.response.failureText.find("two Content-Length headers that differ"), std::string::npos);
}

TEST(UntrustworthyAnswers, ControlCharactersInHeadersArriveEscaped) {
  FaultServer server;
  // A hex escape in a literal takes in every hex digit that follows. These end where they should
  // because ], y and [ are not hex digits; a letter from a to f in their place would become part
  // of the escape.
  server.Add("/b/x.jpg", {StatusReply(302, {{"Location", "/b/\x1b]0;owned\x07y.jpg"}, {"X-Note", "a\x1b[2Jb"}})});
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  StringSink sink;
  HttpRequest request;
  request.url = server.base() + "/b/x.jpg";
  // With no redirects allowed the 302 itself comes back, and its headers can be looked at instead
  // of being followed.
  request.maxRedirects = 0;
  const HttpResponse response = client->Get(request, sink);
  EXPECT_EQ(response.status, 302) << response.failureText;
  // One raw byte 0x1b becomes the four visible characters \x1b; the text around it stays as it was
  // sent.
  EXPECT_EQ(FindHeader(response.headers, "Location").value_or(""), "/b/\\x1b]0;owned\\x07y.jpg");
  EXPECT_EQ(FindHeader(response.headers, "X-Note").value_or(""), "a\\x1b[2Jb");
  for (const auto& [name, value] : response.headers) EXPECT_FALSE(HasRawControl(name + value)) << name;
}

struct RedirectCase {
  const char* from;
  const char* location;
  bool refused;
};

TEST(InsecureRedirect, OnlyFromHttpsToHttpIsRefused) {
  // Location is given as a server would send it, so it may be relative. One slash after http:
  // still names the scheme and is refused, whatever the case or a leading blank. //host and /path
  // keep the https of the page they came from, and httpx is another scheme.
  const RedirectCase cases[] = {
      {"https://fanblogs.jp/b/a.jpg", "http://fanblogs.jp/b/a.jpg", true},
      {"HTTPS://fanblogs.jp/b/a.jpg", " HTTP://other.example/a.jpg", true},
      {"https://fanblogs.jp/b/a.jpg", "http:/b/a.jpg", true},
      {"https://fanblogs.jp/b/a.jpg", "https://fanblogs.jp/b/b.jpg", false},
      {"https://fanblogs.jp/b/a.jpg", "//fanblogs.jp/b/b.jpg", false},
      {"https://fanblogs.jp/b/a.jpg", "/b/http://x", false},
      {"https://fanblogs.jp/b/a.jpg", "httpx://a", false},
      {"http://fanblogs.jp/b/a.jpg", "http://fanblogs.jp/b/b.jpg", false},
      {"http://fanblogs.jp/b/a.jpg", "https://fanblogs.jp/b/b.jpg", false},
  };
  for (const RedirectCase& row : cases) {
    const std::optional<std::string> refusal = InsecureRedirect(row.from, row.location);
    EXPECT_EQ(refusal.has_value(), row.refused) << row.from << " -> " << row.location;
    // A value is the refusal's text, no value means the redirect may go on.
    if (refusal) {
      EXPECT_FALSE(HasRawControl(*refusal));
    }
  }
  EXPECT_EQ(InsecureRedirect("https://a/", "http://b/\x1b[2J").value_or(""),
            "https から http への転送は断りました / refused a redirect from https to http: http://b/\\x1b[2J");
}

// The image download over every hostile row: each ends bounded and named, nothing is kept of a
// failed one, and the words recorded are safe to print.
TEST(HostileImages, EachEndsBoundedAndNamed) {
  ScratchDirectory scratch;
  const fs::path folder = fs::current_path() / "画像";
  FaultServer server;
  ServeHostileRows(server);
  const std::vector<FaultRow> rows = HostileRows();
  // These must match the requested paths of the hostile rows letter for letter. A path that
  // matches no row is never downloaded, and the manifest lookup at the end fails.
  const std::vector<std::string> pastTheLimit = {"/h/endless.jpg", "/h/bomb.png"};
  // addresses keeps the order of rows, so that rows[i] and addresses[i] belong together in the
  // checks below; the other two only split the work between the runs.
  std::vector<std::string> addresses, limitAddresses, otherAddresses;
  for (const FaultRow& row : rows) {
    addresses.push_back(server.base() + row.requested);
    const bool limit = std::find(pastTheLimit.begin(), pastTheLimit.end(), row.requested) != pastTheLimit.end();
    (limit ? limitAddresses : otherAddresses).push_back(addresses.back());
  }
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  std::ostringstream log;
  // The bodies past the size limit first, in a run of their own with a deadline that a loaded
  // sanitizer build meets while 64 MB arrive: what they test is the limit, not the speed.
  PoliteOptions roomy = QuickOptions();
  roomy.deadline = milliseconds(120000);
  // Both runs write into the same folder, so the manifest read afterwards must hold the records of
  // the first run as well as the second.
  for (const auto& [options, part] : {std::pair{roomy, limitAddresses}, std::pair{QuickOptions(), otherAddresses}}) {
    PoliteFetcher fetcher(*client, options, [](milliseconds) {});
    DownloadProgress progress(log, false, part.size());
    const ImageDownloadResult result = DownloadImages(part, folder, fetcher, progress);
    ASSERT_TRUE(result.started) << result.reason;
  }
  // A line feed counts as a raw control, so only the log's first line is looked at.
  EXPECT_FALSE(HasRawControl(log.str().substr(0, log.str().find('\n')))) << log.str();

  ImageManifest manifest;
  std::string reason;
  ASSERT_TRUE(manifest.Read(folder, reason)) << reason;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const ImageRecord* record = manifest.Find(addresses[i]);
    ASSERT_NE(record, nullptr);
    // Two different enums are compared by number: FaultOutcome and ImageState must keep matching
    // values, or rows fail for no fault of the download.
    EXPECT_EQ(static_cast<int>(record->state), static_cast<int>(rows[i].outcome)) << record->reason;
    EXPECT_FALSE(HasRawControl(record->reason)) << record->reason;
    if (rows[i].outcome != FaultOutcome::Saved) {
      // substr(1) drops the leading slash, /h/bomb.png becoming h/bomb.png. Joined with its slash,
      // the path would count as absolute and replace the folder, and the check would look in the
      // wrong place.
      EXPECT_FALSE(fs::exists(folder / fs::u8path(std::string(rows[i].requested).substr(1))));
      continue;
    }
    std::ifstream in(folder / fs::u8path(rows[i].file), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), rows[i].bytes);
  }
  for (const std::string& path : pastTheLimit) {
    const ImageRecord* record = manifest.Find(server.base() + path);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->reason, "64 MB より大きい / larger than 64 MB") << path;
    // One request each: a body past its limit is not asked for again, while the trickle below, a
    // timeout, is.
    EXPECT_EQ(server.hits(path), 1) << path;
  }
  EXPECT_EQ(server.hits("/h/trickle.png"), 2);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
