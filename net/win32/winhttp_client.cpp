// HttpClient on WinHTTP, the system's own: one session for the client's life, which keeps its connections alive.
#include <windows.h>
#include <shlwapi.h>
#include <winhttp.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

#include "http_client.h"
#include "http_transfer.h"
#include "text_toolkit.h"
#include "windows_text.h"

namespace {

// Winsock's codes, which Wine's WinHTTP gives for some of its failures (a wait for the headers that ran out).
constexpr DWORD kSocketAborted = 10053, kSocketReset = 10054, kSocketTimedOut = 10060, kSocketRefused = 10061;

HttpFailure FailureOf(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
    case kSocketTimedOut: return HttpFailure::Timeout;
    case kSocketRefused:
    case kSocketReset:
    case kSocketAborted:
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

// WinHTTP's own words for its errors come from winhttp.dll's message table, the others' from the system's.
std::string WinHttpErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                      FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD length = FormatMessageW(flags, GetModuleHandleW(L"winhttp.dll"), error, 0, reinterpret_cast<wchar_t*>(&text),
                                      0, nullptr);
  std::wstring words = length && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' || words.back() == L'.'))
    words.pop_back();
  const std::string code = "WinHTTP " + std::to_string(error);
  if (!words.empty()) return Utf8FromWide(words) + " (" + code + ")";
  // A winhttp.dll without its message table (Wine's): the common ones in the program's words.
  static constexpr std::pair<DWORD, const char*> kOwnWords[] = {
      {ERROR_WINHTTP_TIMEOUT, "時間切れ / the request timed out"},
      {ERROR_WINHTTP_NAME_NOT_RESOLVED, "ホスト名が見つからない / the host name could not be resolved"},
      {ERROR_WINHTTP_CANNOT_CONNECT, "サーバーに接続できない / could not connect to the server"},
      {ERROR_WINHTTP_CONNECTION_ERROR, "接続が切れた / the connection was reset or closed"},
      {ERROR_WINHTTP_INVALID_SERVER_RESPONSE, "サーバーの応答が読めない / the server's answer could not be read"},
      {ERROR_WINHTTP_SECURE_FAILURE, "証明書を確かめられない / the server's certificate could not be verified"},
      {kSocketTimedOut, "時間切れ / the request timed out"},
      {kSocketRefused, "接続を拒まれた / the connection was refused"},
      {kSocketReset, "接続が切れた / the connection was reset"},
  };
  for (const auto& [known, own] : kOwnWords)
    if (known == error) return std::string(own) + " (" + code + ")";
  return code;
}

// Closes a WinHTTP handle at the end of its scope.
struct Handle {
  HINTERNET value = nullptr;
  Handle() = default;
  explicit Handle(HINTERNET h) : value(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : value(other.value) { other.value = nullptr; }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      if (value) WinHttpCloseHandle(value);
      value = other.value;
      other.value = nullptr;
    }
    return *this;
  }
  ~Handle() {
    if (value) WinHttpCloseHandle(value);
  }
};

// The raw header block, "Name: value" lines after the status line.
HttpHeaders ParseHeaders(std::wstring_view raw) {
  HttpHeaders headers;
  const std::string text = Utf8FromWide(raw);
  std::size_t start = text.find("\r\n");
  while (start != std::string::npos && start + 2 < text.size()) {
    start += 2;
    const std::size_t end = text.find("\r\n", start);
    ParseHeaderLine(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start),
                    headers);
    start = end;
  }
  return headers;
}

// What the answer holds at that information level (WINHTTP_QUERY_...), as it came; empty when it has none.
std::wstring QueriedHeaders(HINTERNET call, DWORD level) {
  DWORD size = 0;
  WinHttpQueryHeaders(call, level, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
  if (size == 0) return {};
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(call, level, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size, WINHTTP_NO_HEADER_INDEX)) return {};
  value.resize(size / sizeof(wchar_t));
  return value;
}

// Where a redirect leads: its Location worked out against the address that answered (RFC 3986).
std::optional<std::string> Combined(const std::string& base, std::string_view location) {
  const std::wstring wideBase = WideFromUtf8(base), relative = WideFromUtf8(location);
  DWORD size = 2048;
  std::wstring out(size, L'\0');
  HRESULT result = UrlCombineW(wideBase.c_str(), relative.c_str(), out.data(), &size, 0);
  if (result == E_POINTER) {  // size is now what it needs
    out.assign(size + 1, L'\0');
    result = UrlCombineW(wideBase.c_str(), relative.c_str(), out.data(), &size, 0);
  }
  if (result != S_OK) return std::nullopt;
  out.resize(size);
  return Utf8FromWide(out);
}

bool IsRedirect(int status) {
  return status == 300 || status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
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

  // Redirects are followed here, not by WinHTTP: each one is checked as libcurl's are (never from
  // https to http, a Location that is an address, at most maxRedirects), within the one deadline.
  HttpResponse Get(const HttpRequest& request, HttpSink& sink) override {
    HttpResponse response;
    const auto fail = [&response](DWORD error) {
      SetFailure(response, FailureOf(error), WinHttpErrorText(error));
      return response;
    };
    const auto start = std::chrono::steady_clock::now();
    const auto left = [&] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline - (std::chrono::steady_clock::now() - start));
    };
    if (!session_.value) return fail(GetLastError());
    std::string url = request.url;
    Handle call;
    for (int redirects = 0;; ++redirects) {
      if (left().count() <= 0) {
        SetFailure(response, HttpFailure::Timeout, DeadlineText(request.deadline));
        return response;
      }
      call = Handle();  // the last answer's request goes before the next is made
      if (const DWORD error = Ask(url, request, std::min(request.timeout, left()), call)) return fail(error);
      DWORD status = 0, size = sizeof status;
      WinHttpQueryHeaders(call.value, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                          &status, &size, WINHTTP_NO_HEADER_INDEX);
      response.status = static_cast<int>(status);
      const std::wstring raw = QueriedHeaders(call.value, WINHTTP_QUERY_RAW_HEADERS_CRLF);
      response.headers = ParseHeaders(raw);
      response.finalUrl = url;
      if (const auto conflict = ConflictingLengths(response.headers)) {
        SetFailure(response, HttpFailure::BadAnswer, *conflict);
        return response;
      }
      const std::optional<std::string_view> location = FindHeader(response.headers, "Location");
      if (request.maxRedirects <= 0 || !IsRedirect(response.status) || !location) break;
      // The Location header as it came, control characters and all.
      const std::string rawLocation = Utf8FromWide(QueriedHeaders(call.value, WINHTTP_QUERY_LOCATION));
      const std::optional<std::string> next = HasControls(rawLocation) ? std::nullopt : Combined(url, *location);
      if (!next) {
        SetFailure(response, HttpFailure::BadAnswer, BadLocationText(*location));
        return response;
      }
      if (auto refused = InsecureRedirect(url, *next)) {
        SetFailure(response, HttpFailure::InsecureRedirect, *refused);
        return response;
      }
      if (redirects >= request.maxRedirects) {
        SetFailure(response, HttpFailure::TooManyRedirects,
                   "転送が " + std::to_string(request.maxRedirects) + " 回を超えた / more than " +
                       std::to_string(request.maxRedirects) + " redirects");
        return response;
      }
      url = *next;
    }
    if (const auto length = FindHeader(response.headers, "Content-Length")) {
      if (const auto value = DecimalNumber(*length)) response.contentLength = *value;
    }
    const std::optional<std::string_view> encoding = FindHeader(response.headers, "Content-Encoding");
    response.contentEncoded = encoding && !encoding->empty() && *encoding != "identity";

    LimitedSink limited(sink, request.limit);
    char buffer[64 * 1024];
    for (;;) {
      DWORD got = 0;
      if (!WinHttpReadData(call.value, buffer, sizeof buffer, &got)) {
        const DWORD error = GetLastError();
        limited.Settle(response);
        return fail(error);
      }
      if (got == 0) break;
      if (!limited.Write(std::string_view(buffer, got))) {
        if (!limited.Settle(response)) SetFailure(response, HttpFailure::SinkRefused, "write failed");
        return response;
      }
      if (left().count() <= 0) {
        limited.Settle(response);
        SetFailure(response, HttpFailure::Timeout, DeadlineText(request.deadline));
        return response;
      }
    }
    limited.Settle(response);
    return response;
  }

 private:
  // One GET of url up to its answer's headers, in call; 0, or the error that stopped it.
  DWORD Ask(const std::string& url, const HttpRequest& request, std::chrono::milliseconds timeout, Handle& call) {
    const std::wstring wide = WideFromUtf8(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts)) return GetLastError();
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
      return ERROR_WINHTTP_UNRECOGNIZED_SCHEME;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    HINTERNET connection = ConnectionTo(host, parts.nPort);
    if (!connection) return GetLastError();
    call.value = WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                    WINHTTP_DEFAULT_ACCEPT_TYPES,
                                    parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (!call.value) return GetLastError();
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(call.value, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    const int milliseconds = static_cast<int>(std::max<long long>(1, timeout.count()));
    WinHttpSetTimeouts(call.value, milliseconds, milliseconds, milliseconds, milliseconds);
    // Wine takes this for the wait between pieces of the headers, Windows for all of them: the idle
    // timeout suits both.
    DWORD headersWithin = static_cast<DWORD>(milliseconds);
    WinHttpSetOption(call.value, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersWithin, sizeof headersWithin);
    std::wstring extra;
    for (const auto& [name, value] : request.headers) extra += WideFromUtf8(name + ": " + value + "\r\n");
    if (!extra.empty() &&
        !WinHttpAddRequestHeaders(call.value, extra.c_str(), static_cast<DWORD>(extra.size()), WINHTTP_ADDREQ_FLAG_ADD))
      return GetLastError();
    if (!WinHttpSendRequest(call.value, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(call.value, nullptr))
      return GetLastError();
    return 0;
  }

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
