// HttpClient on libcurl: one easy handle for the client's life, so its connection is kept alive between requests.
#include <curl/curl.h>

#include <mutex>

#include "http_client.h"

namespace {

// Runs each GET through one libcurl easy handle and turns the outcome into an HttpResponse. Get
// sets the options, then curl_easy_perform calls KeepHeader and WriteBody, which reach the sink
// and the response through a Transfer on Get's stack. Afterwards the status, final address and
// declared length are read from the handle, and the CURLcode is mapped to a failure here. Calls
// share the handle without a lock, so one client must not serve two threads at once.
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
    case CURLE_WRITE_ERROR: return HttpFailure::SinkRefused;
    default: return HttpFailure::Other;
  }
}

// Both pointers are borrowed. The handle keeps the address of this struct after Get returns, until
// the next reset, so no transfer may run on it in between.
struct Transfer {
  HttpSink* sink;
  HttpResponse* response;
};

extern "C" size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Returning fewer bytes than were given makes libcurl stop with CURLE_WRITE_ERROR, which
  // FailureOf turns into SinkRefused. The refused piece is not counted in bodyBytes.
  if (!transfer->sink->Write(std::string_view(data, bytes))) return 0;
  transfer->response->bodyBytes += bytes;
  return bytes;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // libcurl passes header lines with their CR LF still on; left there, they would become part of
  // the value.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// Each answer's headers, a redirect's too: a status line starts the list afresh, so the last answer's remain.
extern "C" size_t KeepHeader(char* data, size_t size, size_t count, void* user) {
  auto* response = static_cast<Transfer*>(user)->response;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    response->headers.clear();
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    response->headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trimmed(line.substr(colon + 1))));
  }
  // The full length is returned even for a skipped line; anything less would abort the transfer as
  // a write error.
  return size * count;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(std::string userAgent) : userAgent_(std::move(userAgent)) {
    static std::once_flag once;
    // The global set-up is done once per process, however many clients are made and from whichever
    // threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // This can give null; Get then reports a failure instead of the constructor throwing.
    curl_ = curl_easy_init();
  }
  ~CurlHttpClient() override {
    if (curl_) curl_easy_cleanup(curl_);
  }

  HttpResponse Get(const HttpRequest& request, HttpSink& sink) override {
    HttpResponse response;
    if (!curl_) {
      response.failure = HttpFailure::Other;
      response.failureText = "curl_easy_init failed";
      return response;
    }
    Transfer transfer{&sink, &response};
    curl_slist* headers = nullptr;
    // curl_slist_append copies the text, so the temporary string may go. The list itself must last
    // until the transfer is over.
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    char error[CURL_ERROR_SIZE] = "";
    // The low-speed time is in whole seconds, and 0 would turn the check off. So 1500 ms rounds up
    // to 2, and 0 ms becomes 1.
    const long seconds = std::max<long>(1, static_cast<long>((request.timeout.count() + 999) / 1000));

    curl_easy_reset(curl_);  // the options of the last request go, the connection stays
    curl_easy_setopt(curl_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl_, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With 0, following must be off: left on with a limit of 0, a 3xx would end in
    // CURLE_TOO_MANY_REDIRECTS instead of coming back as an answer.
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    // This libcurl follows redirects without end unless told.
    curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Together with the next option: under 1 byte per second for that long ends the transfer as
    // timed out. There is no limit on the whole transfer, so a slow but steady body may finish.
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, seconds);
    // A typical image in one or two reads, not six of the default 16 KB.
    curl_easy_setopt(curl_, CURLOPT_BUFFERSIZE, 128L * 1024);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, KeepHeader);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &transfer);

    const CURLcode code = curl_easy_perform(curl_);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* url = nullptr;
    // The string belongs to the handle, so it is copied into the response here.
    if (curl_easy_getinfo(curl_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) response.finalUrl = url;
    // libcurl reports -1 for an unknown length, which leaves contentLength empty; 0 is a real
    // declared length.
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
      response.contentLength = static_cast<std::uint64_t>(length);
    const std::optional<std::string_view> encoding = FindHeader(response.headers, "Content-Encoding");
    // Content-Length counts the compressed bytes and bodyBytes the decoded ones. This flag keeps
    // MarkShortBody and ImageRejection from comparing the two.
    response.contentEncoded = encoding && !encoding->empty() && *encoding != "identity";
    response.failure = FailureOf(code);
    // The error buffer can stay empty on a failure; the general text for the code then stands in.
    if (response.failure != HttpFailure::None) response.failureText = error[0] ? error : curl_easy_strerror(code);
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
