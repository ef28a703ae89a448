// HttpClient on WinHTTP, the system's own: one session for the client's life, which keeps its connections alive.
#include <windows.h>
#include <winhttp.h>

#include <map>

#include "http_client.h"
#include "windows_text.h"

namespace {

// Performs blocking GETs through WinHTTP and streams each body into the caller's sink. A Get
// splits the address, takes the connection kept for its host and port, sends the request, then
// reads status, headers, final address and body in that order. Errors of the system calls that end
// a Get pass through this mapping, which sorts them into the failure kinds that callers decide on.
// Session and connections are shared by all Gets of one client, while the request handle lives for
// a single Get.
HttpFailure FailureOf(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT: return HttpFailure::Timeout;
    // An unresolved name or a garbled answer counts as a connection failure too, the kind
    // WentUnanswered takes as a silent server.
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return HttpFailure::Connection;
    case ERROR_WINHTTP_REDIRECT_FAILED: return HttpFailure::TooManyRedirects;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
      return HttpFailure::Tls;
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
      return HttpFailure::BadAddress;
    default: return HttpFailure::Other;
  }
}

// Closes a WinHTTP handle at the end of its scope.
struct Handle {
  HINTERNET value = nullptr;
  Handle() = default;
  explicit Handle(HINTERNET h) : value(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // The source gives up its handle, so it is closed only once.
  Handle(Handle&& other) noexcept : value(other.value) { other.value = nullptr; }
  ~Handle() {
    if (value) WinHttpCloseHandle(value);
  }
};

// The raw header block, "Name: value" lines after the status line.
HttpHeaders ParseHeaders(std::wstring_view raw) {
  // Each pass starts at the CR LF before a line. In "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n" the
  // first is at 15, so the status line is skipped and "Server: x" is read from 17 to 26. The empty
  // last line has no colon and adds nothing, and the loop ends at 28 because no text follows.
  // Repeated names stay separate entries.
  HttpHeaders headers;
  const std::string text = Utf8FromWide(raw);
  std::size_t start = text.find("\r\n");
  while (start != std::string::npos && start + 2 < text.size()) {
    start += 2;
    const std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && colon > 0) {
      // Blanks before the value are dropped; a header with nothing after its colon is kept with an
      // empty value.
      std::size_t value = line.find_first_not_of(" \t", colon + 1);
      headers.emplace_back(line.substr(0, colon), value == std::string::npos ? std::string() : line.substr(value));
    }
    start = end;
  }
  return headers;
}

class WinHttpClient final : public HttpClient {
 public:
  explicit WinHttpClient(std::string userAgent)
      : session_(WinHttpOpen(WideFromUtf8(userAgent).c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0)) {
    if (!session_.value) return;
    // Windows 8.1 and later decode gzip themselves; where they cannot, none is asked for.
    DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_GZIP;
    WinHttpSetOption(session_.value, WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof decompression);
  }

  HttpResponse Get(const HttpRequest& request, HttpSink& sink) override {
    HttpResponse response;
    // Fills in the failure and returns a copy of the response as it stands, so a failure in
    // mid-body still carries the status, headers and byte count gathered before it.
    const auto fail = [&response](DWORD error) {
      response.failure = FailureOf(error);
      response.failureText = "WinHTTP " + std::to_string(error) + ": " + WindowsErrorText(error);
      return response;
    };
    if (!session_.value) return fail(GetLastError());
    const std::wstring url = WideFromUtf8(request.url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer asks WinHttpCrackUrl to point into the given string
    // instead of copying. The parts are therefore not null-terminated and are valid only while url
    // lives, hence the copies made with explicit lengths below.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return fail(GetLastError());
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
      return fail(ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The query is reported apart from the path: "/a" and "?b=1" become "/a?b=1".
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    HINTERNET connection = ConnectionTo(host, parts.nPort);
    if (!connection) return fail(GetLastError());
    const Handle call(WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                         WINHTTP_DEFAULT_ACCEPT_TYPES,
                                         parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!call.value) return fail(GetLastError());
    // With a positive limit WinHTTP follows redirects itself, and going past the limit ends in
    // TooManyRedirects. With zero or less, a 3xx comes back as an ordinary response with its
    // status and headers.
    if (request.maxRedirects > 0) {
      DWORD redirects = static_cast<DWORD>(request.maxRedirects);
      WinHttpSetOption(call.value, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);
    } else {
      DWORD never = WINHTTP_DISABLE_REDIRECTS;
      WinHttpSetOption(call.value, WINHTTP_OPTION_DISABLE_FEATURE, &never, sizeof never);
    }
    const int timeout = static_cast<int>(request.timeout.count());
    // The same limit applies separately to resolving, connecting, sending and receiving, so a
    // whole Get may take longer than the timeout.
    WinHttpSetTimeouts(call.value, timeout, timeout, timeout, timeout);
    std::wstring extra;
    for (const auto& [name, value] : request.headers) extra += WideFromUtf8(name + ": " + value + "\r\n");
    if (!extra.empty() &&
        !WinHttpAddRequestHeaders(call.value, extra.c_str(), static_cast<DWORD>(extra.size()), WINHTTP_ADDREQ_FLAG_ADD))
      return fail(GetLastError());
    // Status and headers can be queried only once WinHttpReceiveResponse has succeeded; redirects
    // have been followed by then.
    if (!WinHttpSendRequest(call.value, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(call.value, nullptr))
      return fail(GetLastError());

    DWORD status = 0, size = sizeof status;
    WinHttpQueryHeaders(call.value, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    response.status = static_cast<int>(status);
    size = 0;
    // The first call has no buffer and only reports the size needed, in bytes; the second fetches
    // the text. With 200 bytes the buffer gets 101 two-byte characters, and is then cut to the
    // length reported back.
    WinHttpQueryHeaders(call.value, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    if (size > 0) {
      std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
      if (WinHttpQueryHeaders(call.value, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, raw.data(), &size,
                              WINHTTP_NO_HEADER_INDEX)) {
        raw.resize(size / sizeof(wchar_t));
        response.headers = ParseHeaders(raw);
      }
    }
    DWORD urlSize = 0;
    // After redirects this is the address that finally answered, not the one requested.
    WinHttpQueryOption(call.value, WINHTTP_OPTION_URL, nullptr, &urlSize);
    if (urlSize > 0) {
      std::wstring finalUrl(urlSize / sizeof(wchar_t) + 1, L'\0');
      if (WinHttpQueryOption(call.value, WINHTTP_OPTION_URL, finalUrl.data(), &urlSize)) {
        finalUrl.resize(urlSize / sizeof(wchar_t));
        while (!finalUrl.empty() && finalUrl.back() == L'\0') finalUrl.pop_back();
        response.finalUrl = Utf8FromWide(finalUrl);
      }
    }
    if (const auto length = FindHeader(response.headers, "Content-Length")) {
      std::uint64_t value = 0;
      bool digits = !length->empty();
      // One character that is not a digit clears the flag for good, so "12a" leaves contentLength
      // unset. "120" builds up as 1, 12, 120.
      for (const char c : *length) digits = digits && c >= '0' && c <= '9', value = value * 10 + static_cast<unsigned>(c - '0');
      if (digits) response.contentLength = value;
    }
    const std::optional<std::string_view> encoding = FindHeader(response.headers, "Content-Encoding");
    // "identity" means the body was sent unchanged, so it counts as not encoded.
    response.contentEncoded = encoding && !encoding->empty() && *encoding != "identity";

    char buffer[64 * 1024];
    for (;;) {
      DWORD got = 0;
      if (!WinHttpReadData(call.value, buffer, sizeof buffer, &got)) return fail(GetLastError());
      // A successful read of zero bytes marks the end of the body.
      if (got == 0) break;
      // A sink that refuses a piece ends the transfer at once, and that piece is not counted in
      // bodyBytes.
      if (!sink.Write(std::string_view(buffer, got))) {
        response.failure = HttpFailure::SinkRefused;
        response.failureText = "write failed";
        return response;
      }
      response.bodyBytes += got;
    }
    return response;
  }

 private:
  HINTERNET ConnectionTo(const std::wstring& host, INTERNET_PORT port) {
    // The first use of a host and port inserts an empty handle. If WinHttpConnect fails it stays
    // null, so the next Get for that pair tries again. Ports 80 and 443 of one host have separate
    // entries.
    auto& slot = connections_[{host, port}];
    if (!slot.value) slot.value = WinHttpConnect(session_.value, host.c_str(), port, 0);
    return slot.value;
  }

  // Declared before the connections so that it is destroyed after them: members go in reverse
  // order, and the connection handles were opened from this session.
  Handle session_;
  std::map<std::pair<std::wstring, INTERNET_PORT>, Handle> connections_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(std::string userAgent) {
  return std::make_unique<WinHttpClient>(std::move(userAgent));
}
