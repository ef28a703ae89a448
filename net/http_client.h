// HttpClient: one GET at a time over a connection kept alive, the body streamed to a sink; libcurl or WinHTTP below it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first header of that name, compared without regard to case.
std::optional<std::string_view> FindHeader(const HttpHeaders& headers, std::string_view name);

inline constexpr int kMaxRedirects = 10;

// How much of one body is read, counted after decoding (a small gzip body can hold gigabytes).
struct BodyLimit {
  std::uint64_t bytes;
  // Past the limit the rest goes unread and what came stands (robots.txt, as RFC 9309 allows);
  // otherwise the request fails as TooLarge and the sink's bytes are not to be kept.
  bool keepsStart;
};
inline constexpr BodyLimit kPageBodyLimit{16u << 20, false};    // a listing or an article page
inline constexpr BodyLimit kImageBodyLimit{64u << 20, false};   // an image
inline constexpr BodyLimit kRobotsBodyLimit{500u << 10, true};  // robots.txt

inline constexpr std::chrono::milliseconds kRequestDeadline{std::chrono::minutes(2)};

struct HttpRequest {
  std::string url;  // absolute http:// or https:// address, already percent-encoded
  HttpHeaders headers;
  // Nothing at all arriving for this long (connecting, or between two pieces of the body) fails the request.
  std::chrono::milliseconds timeout{30000};
  // 0: no redirect is followed; the 3xx answer comes back with its Location header.
  int maxRedirects = kMaxRedirects;
  BodyLimit limit = kPageBodyLimit;
  // The whole request (connecting, every redirect, headers and body) fails as a Timeout after this long,
  // however steadily a trickle keeps it alive.
  std::chrono::milliseconds deadline = kRequestDeadline;
};

// Why a request got no whole answer. A status such as 404 is an answer, not a failure.
enum class HttpFailure {
  None,
  Timeout,          // the server went silent
  Connection,       // refused, reset, or closed before the whole body (also: shorter than Content-Length)
  TooManyRedirects, // more than the request's maxRedirects in a row
  Tls,              // the certificate could not be verified, or the handshake failed
  BadAddress,       // the address cannot be requested (scheme, host)
  SinkRefused,      // the sink refused a piece (a full disk)
  TooLarge,         // the body went past the request's limit
  InsecureRedirect, // a redirect from https to http
  BadAnswer,        // an answer no client may trust, such as two Content-Length headers that differ (RFC 9110)
  Other,
};

struct HttpResponse {
  HttpFailure failure = HttpFailure::None;
  std::string failureText;  // the words for the failure, for the user, control characters escaped
  int status = 0;           // of the last answer, after the redirects
  HttpHeaders headers;      // of the last answer
  std::string finalUrl;     // where the redirects ended
  std::optional<std::uint64_t> contentLength;  // as the last answer declared it
  bool contentEncoded = false;  // the body came compressed (Content-Encoding) and was decoded
  std::uint64_t bodyBytes = 0;  // given to the sink, after decoding
  bool cutShort = false;  // the body went past a limit that keeps its start: the rest was not read
};

// Where a body goes, piece by piece. False stops the transfer (SinkRefused).
class HttpSink {
 public:
  virtual ~HttpSink() = default;
  virtual bool Write(std::string_view piece) = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Follows at most request.maxRedirects redirects (http and https only, never from https to http), asks
  // for gzip and decodes it, verifies TLS certificates (nothing turns that off), keeps to the request's
  // body limit and deadline. Only the last answer's body reaches the sink.
  virtual HttpResponse Get(const HttpRequest& request, HttpSink& sink) = 0;
};

// The system's client: libcurl on Linux, WinHTTP on Windows. userAgent names the program.
std::unique_ptr<HttpClient> MakeHttpClient(std::string userAgent);

// "hakobinger-cli/1.0 (ファンブログハコビンガー; +home page)": who is asking, for the server's log.
std::string ProgramUserAgent();
