// What both HTTP clients share: header look-up and parsing, the body limit, the redirect and length checks, the User-Agent.
#include "escaped_text.h"
#include "http_client.h"
#include "http_transfer.h"
#include "program_identity.h"
#include "text_toolkit.h"

namespace {

// The length is checked first, so a text shorter than `start` is no match; letter case is ignored,
// so "HTTPS:" starts with "https:".
bool StartsWithLetters(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// The result is a view into the caller's text, which must outlive it; a text of blanks alone comes
// back empty.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Only whole multiples of 2^20 are worded in MB: 16u << 20 gives "16 MB", while 500u << 10 leaves
// a remainder and gives "500 KiB".
std::string MegabytesOf(std::uint64_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes >> 10) + " KiB";
}

}  // namespace

// The view points into `headers`, so it holds only until that list is changed or destroyed.
std::optional<std::string_view> FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (EqualsIgnoringAsciiCase(key, name)) return std::string_view(value);
  return std::nullopt;
}

bool ParseHeaderLine(std::string_view line, HttpHeaders& headers) {
  const std::size_t colon = line.find(':');
  // A colon at position 0 would mean an empty name, so that line is refused too.
  if (colon == std::string_view::npos || colon == 0) return false;
  headers.emplace_back(EscapedText(line.substr(0, colon)), EscapedText(Trimmed(line.substr(colon + 1))));
  return true;
}

bool LimitedSink::Write(std::string_view piece) {
  // Subtracting cannot wrap, as passed_ never goes above the limit. With a limit of 10 and 8
  // passed, a piece of 2 still goes through whole and a piece of 3 stops the transfer.
  if (piece.size() > limit_.bytes - passed_) {
    overLimit_ = true;
    // A limit that keeps the start keeps it to the byte; any other limit keeps nothing more.
    if (limit_.keepsStart && passed_ < limit_.bytes) {
      piece = piece.substr(0, static_cast<std::size_t>(limit_.bytes - passed_));
      if (sink_.Write(piece)) passed_ += piece.size();
    }
    // False even when the start was stored, since the rest must not be read; overLimit_ lets
    // Settle tell this stop from a refusal by the caller's sink.
    return false;
  }
  if (!sink_.Write(piece)) return false;
  passed_ += piece.size();
  return true;
}

bool LimitedSink::Settle(HttpResponse& response) const {
  response.bodyBytes = passed_;
  if (!overLimit_) return false;
  if (limit_.keepsStart) {
    // The stop was wanted here, so it must not be left looking like a failed request.
    response.failure = HttpFailure::None;
    response.failureText.clear();
    response.cutShort = true;
  } else {
    SetFailure(response, HttpFailure::TooLarge, TooLargeText(limit_));
  }
  return true;
}

void SetFailure(HttpResponse& response, HttpFailure failure, std::string_view words) {
  response.failure = failure;
  response.failureText = EscapedText(words);
}

std::string TooLargeText(BodyLimit limit) {
  const std::string size = MegabytesOf(limit.bytes);
  return size + " より大きい / larger than " + size;
}

std::string DeadlineText(std::chrono::milliseconds deadline) {
  // Rounds up to whole seconds: 1500 ms reads as 2 s. Whole minutes are then worded as such, so
  // 120 s becomes 2 min but 90 s stays 90 s.
  const long long seconds = (deadline.count() + 999) / 1000;
  const std::string ja = seconds % 60 == 0 ? std::to_string(seconds / 60) + " 分" : std::to_string(seconds) + " 秒";
  const std::string en = seconds % 60 == 0 ? std::to_string(seconds / 60) + " min" : std::to_string(seconds) + " s";
  return ja + "以内に終わらない / not done within " + en;
}

std::optional<std::string> ConflictingLengths(const HttpHeaders& headers) {
  std::optional<std::string_view> first;
  for (const auto& [key, value] : headers) {
    if (!EqualsIgnoringAsciiCase(key, "Content-Length")) continue;
    // Comparing with the first value is enough: if any two differ, at least one differs from the
    // first. Repeats with the same text pass.
    if (!first) first = value;
    else if (*first != value)
      return "Content-Length が二つあって違う / two Content-Length headers that differ: " + std::string(*first) + ", " +
             value;
  }
  return std::nullopt;
}

std::optional<std::string> InsecureRedirect(std::string_view from, std::string_view location) {
  location = Trimmed(location);
  // A relative location names no scheme and so stays on https; "https:" does not match "http:"
  // because its fifth letter differs.
  if (!StartsWithLetters(from, "https:") || !StartsWithLetters(location, "http:")) return std::nullopt;
  return "https から http への転送は断りました / refused a redirect from https to http: " + EscapedText(location);
}

std::string BadLocationText(std::string_view location) {
  return "転送先がアドレスでない / the redirect's Location is no address: " + EscapedText(location);
}

bool HasControls(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

std::string ProgramUserAgent() {
  return "hakobinger-cli/" + std::string(ProgramVersion) + " (" + std::string(ProgramNameEnglish) + "; +" +
         std::string(ProgramHomePage) + ")";
}
