// HttpClient on libcurl: one easy handle for the client's life, so its connection is kept alive between requests.
#include <curl/curl.h>

#include <mutex>

#include "http_client.h"
#include "http_transfer.h"

namespace {

// The groups decide what is tried again: PoliteFetcher retries Timeout and Connection but none of
// the other failures, so moving a code between groups changes the retries.
HttpFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpFailure::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return HttpFailure::Connection;
    case CURLE_TOO_MANY_REDIRECTS: return HttpFailure::TooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return HttpFailure::Tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpFailure::BadAddress;
    // Get deals with a stop by the limit or by the headers before it asks here, because those also
    // end in a write error.
    case CURLE_WRITE_ERROR: return HttpFailure::SinkRefused;
    default: return HttpFailure::Other;
  }
}

// What Get shares with the two callbacks through their user pointer. It lives on Get's stack, so
// it is valid only while that call runs, and Get fills it by position, so the order of the fields
// matters.
struct Transfer {
  CURL* curl;
  LimitedSink* sink;
  HttpResponse* response;
  bool followsRedirects;
  int status = 0;          // of the answer whose headers are arriving
  bool locationHasControls = false;  // of the answer whose headers are arriving
  HttpFailure refusedAs = HttpFailure::None;  // when the headers stopped the transfer, why
  std::string refusal;
};

extern "C" size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Any count other than the one handed over makes libcurl end the transfer with
  // CURLE_WRITE_ERROR.
  return transfer->sink->Write(std::string_view(data, bytes)) ? bytes : 0;
}

// Each answer's headers, a redirect's too: a status line starts the list afresh, so the last answer's
// remain. At the blank line that ends them, an answer no client may trust stops the transfer.
extern "C" size_t KeepHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  HttpResponse& response = *transfer->response;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    response.headers.clear();
    transfer->locationHasControls = false;
    const std::size_t space = line.find(' ');
    // For "HTTP/1.1 301 Moved" the space is at 8 and the three characters after it give 301. The
    // copy is there because atoi needs a terminated string; a line without a space gives 0.
    transfer->status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
  } else if (line == "\r\n" || line == "\n") {
    // The checks wait for the blank line because a second Content-Length may come after any other
    // header.
    if (auto conflict = ConflictingLengths(response.headers)) {
      transfer->refusedAs = HttpFailure::BadAnswer;
      transfer->refusal = std::move(*conflict);
      return 0;
    }
    const auto location = FindHeader(response.headers, "Location");
    // With redirects off, a 3xx goes back to the caller as an ordinary answer, so its Location is
    // not judged here.
    if (transfer->followsRedirects && location && transfer->status >= 300 && transfer->status < 400) {
      // The flag is needed because the stored value is already escaped: looking for controls in it
      // would find none.
      if (transfer->locationHasControls) {
        transfer->refusedAs = HttpFailure::BadAnswer;
        transfer->refusal = BadLocationText(*location);
        return 0;
      }
      char* url = nullptr;
      // This is the address of the current hop, not of the request, so http to https and back to
      // http is caught at the second redirect. The string belongs to the handle and is not freed
      // here.
      curl_easy_getinfo(transfer->curl, CURLINFO_EFFECTIVE_URL, &url);
      if (auto refused = InsecureRedirect(url ? url : "", *location)) {
        transfer->refusedAs = HttpFailure::InsecureRedirect;
        transfer->refusal = std::move(*refused);
        return 0;
      }
    }
  } else if (ParseHeaderLine(line, response.headers) && curl_strnequal(line.data(), "Location:", 9)) {
    // "Location:" is 9 characters. The line end must come off before the test, as CR and LF are
    // controls themselves.
    std::string_view value = line.substr(9);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.remove_suffix(1);
    transfer->locationHasControls = HasControls(value);
  }
  return size * count;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(std::string userAgent) : userAgent_(std::move(userAgent)) {
    static std::once_flag once;
    // The global set-up runs once per process, however many clients are made and on whichever
    // threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
  }
  ~CurlHttpClient() override {
    if (curl_) curl_easy_cleanup(curl_);
  }

  HttpResponse Get(const HttpRequest& request, HttpSink& sink) override {
    HttpResponse response;
    // The constructor cannot report a failed curl_easy_init, so each Get answers with that failure
    // instead.
    if (!curl_) {
      response.failure = HttpFailure::Other;
      response.failureText = "curl_easy_init failed";
      return response;
    }
    // Made anew for each request, so the count of bytes starts at zero.
    LimitedSink limited(sink, request.limit);
    Transfer transfer{curl_, &limited, &response, request.maxRedirects > 0, 0, false, HttpFailure::None, {}};
    curl_slist* headers = nullptr;
    // libcurl copies each string, so the temporary may go, but it does not copy the list: that has
    // to live until the transfer is over.
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    char error[CURL_ERROR_SIZE] = "";
    // Rounded up to whole seconds, 1500 ms giving 2, and at least 1, because 0 would switch the
    // low-speed check off.
    const long seconds = std::max<long>(1, static_cast<long>((request.timeout.count() + 999) / 1000));

    curl_easy_reset(curl_);  // the options of the last request go, the connection stays
    curl_easy_setopt(curl_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl_, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    // Once on https, never back to plain http (the header check words the refusal; this is the guard).
    const bool secure = curl_strnequal(request.url.c_str(), "https:", 6) != 0;
    // A request that starts on http may be redirected to either scheme, so for it only KeepHeader
    // catches a later step back from https.
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    // This libcurl follows redirects without end unless told.
    curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    // libcurl also decodes what it asked for, so WriteBody sees decoded bytes and the limit counts
    // those.
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte a second for this long ends the transfer as timed out. A slow trickle
    // passes this check, which is why the total time is capped as well.
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(request.deadline.count()));
    // A typical image in one or two reads, not six of the default 16 KB.
    curl_easy_setopt(curl_, CURLOPT_BUFFERSIZE, 128L * 1024);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, KeepHeader);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &transfer);

    // Both callbacks run inside this call, so `transfer` and the response headers are complete
    // when it returns.
    const CURLcode code = curl_easy_perform(curl_);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* url = nullptr;
    // Copied, as libcurl's string belongs to the handle and does not outlast its next use.
    if (curl_easy_getinfo(curl_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) response.finalUrl = url;
    curl_off_t length = -1;
    // libcurl gives -1 when no length was declared; contentLength then stays empty, which is not
    // the same as a declared 0.
    if (curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
      response.contentLength = static_cast<std::uint64_t>(length);
    const std::optional<std::string_view> encoding = FindHeader(response.headers, "Content-Encoding");
    // A declared length counts the compressed bytes, so readers of the response need this flag
    // before they compare it with bodyBytes.
    response.contentEncoded = encoding && !encoding->empty() && *encoding != "identity";
    // This comes before the code is looked at: a stop by the limit also ends in CURLE_WRITE_ERROR
    // and would otherwise be reported as SinkRefused.
    if (limited.Settle(response)) return response;
    if (transfer.refusedAs != HttpFailure::None) {
      SetFailure(response, transfer.refusedAs, transfer.refusal);
      return response;
    }
    // Here libcurl's own scheme rule stopped the redirect. The bare "http:" serves only to get the
    // same words as the header check gives.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && secure && response.status >= 300 && response.status < 400) {
      SetFailure(response, HttpFailure::InsecureRedirect, InsecureRedirect(request.url, "http:").value_or(""));
      return response;
    }
    // The buffer starts empty, so a first character of 0 means libcurl left no details and its
    // general text for the code is used.
    if (code != CURLE_OK) SetFailure(response, FailureOf(code), error[0] ? error : curl_easy_strerror(code));
    return response;
  }

 private:
  std::string userAgent_;
  CURL* curl_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(std::string userAgent) {
  return std::make_unique<CurlHttpClient>(std::move(userAgent));
}
