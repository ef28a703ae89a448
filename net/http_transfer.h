// What both HTTP clients do alike with an answer: the body held to its limit, the headers checked, the failures worded.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "http_client.h"

// The sink a client writes a body to: the caller's sink gets the decoded bytes up to the request's limit.
class LimitedSink final : public HttpSink {
 public:
  LimitedSink(HttpSink& sink, BodyLimit limit) : sink_(sink), limit_(limit) {}
  // False stops the transfer: the limit was reached or the caller's sink refused.
  bool Write(std::string_view piece) override;
  // After the transfer, whatever the library made of the stop: sets bodyBytes, and for a stop by the
  // limit either TooLarge or cutShort (failure None). True when the limit ended the transfer.
  bool Settle(HttpResponse& response) const;

 private:
  HttpSink& sink_;
  BodyLimit limit_;
  std::uint64_t passed_ = 0;
  bool overLimit_ = false;
};

// Sets the failure, its words escaped (a library's message may quote what the server sent).
void SetFailure(HttpResponse& response, HttpFailure failure, std::string_view words);

// "16 MB より大きい / larger than 16 MB".
std::string TooLargeText(BodyLimit limit);
// "2 分以内に終わらない / not done within 2 min", for a request past its deadline.
std::string DeadlineText(std::chrono::milliseconds deadline);
// Two Content-Length headers that differ: the words of that failure, else nothing.
std::optional<std::string> ConflictingLengths(const HttpHeaders& headers);
// A redirect from the address `from` to `location` (absolute or relative) that leaves https for
// http: the words of that refusal, else nothing.
std::optional<std::string> InsecureRedirect(std::string_view from, std::string_view location);
// A redirect whose Location has control characters (no address has them): the words of that failure.
std::string BadLocationText(std::string_view location);
// Any control character (C0 or DEL) in the text.
bool HasControls(std::string_view text);
// One header line "Name: value" as received; false when it is no header line. The value is trimmed
// and its control characters escaped, as every reader of it will print or record it.
bool ParseHeaderLine(std::string_view line, HttpHeaders& headers);
