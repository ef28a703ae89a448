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

struct HttpRequest {
  std::string url;  // absolute http:// or https:// address, already percent-encoded
  HttpHeaders headers;
  // Nothing at all arriving for this long (connecting, or between two pieces of the body) fails the request.
  std::chrono::milliseconds timeout{30000};
  // 0: no redirect is followed; the 3xx answer comes back with its Location header.
  int maxRedirects = kMaxRedirects;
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
  Other,
};

struct HttpResponse {
  HttpFailure failure = HttpFailure::None;
  std::string failureText;  // the library's words for the failure, for the user
  int status = 0;           // of the last answer, after the redirects
  HttpHeaders headers;      // of the last answer
  std::string finalUrl;     // where the redirects ended
  std::optional<std::uint64_t> contentLength;  // as the last answer declared it
  bool contentEncoded = false;  // the body came compressed (Content-Encoding) and was decoded
  std::uint64_t bodyBytes = 0;  // given to the sink, after decoding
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
  // Follows at most request.maxRedirects redirects (http and https only), asks for gzip and decodes it,
  // verifies TLS certificates (nothing turns that off). Only the last answer's body reaches the sink.
  virtual HttpResponse Get(const HttpRequest& request, HttpSink& sink) = 0;
};

// The system's client: libcurl on Linux, WinHTTP on Windows. userAgent names the program.
std::unique_ptr<HttpClient> MakeHttpClient(std::string userAgent);

// "hakobinger-cli/1.0 (ファンブログハコビンガー; +home page)": who is asking, for the server's log.
std::string ProgramUserAgent();
