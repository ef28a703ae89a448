// ImageRobots: robots.txt read into memory once per host; the image's path and query matched against its group.
#include "image_robots.h"

#include "blog_download.h"
#include "mirror_path.h"
#include "server_silence.h"
#include "service_address.h"

namespace {

// robots.txt in memory, up to its limit; what lies beyond it does not count (RFC 9309, 2.5).
class RobotsSink final : public RestartableSink {
 public:
  bool Write(std::string_view piece) override {
    if (bytes.size() < kRobotsTxtReadLimit) bytes.append(piece.substr(0, kRobotsTxtReadLimit - bytes.size()));
    return true;
  }
  bool Restart() override {
    bytes.clear();
    return true;
  }
  std::string bytes;
};

std::string Reason(const FetchResult& result) {
  if (result.response.failure != HttpFailure::None) return result.response.failureText;
  return "HTTP " + std::to_string(result.response.status);
}

}  // namespace

std::optional<std::string> ImageRobots::Refusal(const std::string& address, std::optional<FetchResult>& asked) {
  asked.reset();
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  const std::size_t pathAt = address.find_first_of("/?#", schemeEnd + 3);
  const std::string scheme = FoldCase(address.substr(0, schemeEnd));
  const std::string host = HostKey(scheme, address.substr(schemeEnd + 3, pathAt - schemeEnd - 3));
  const std::string origin = scheme + "://" + host;
  std::string pathAndQuery = pathAt == std::string::npos ? "/" : address.substr(pathAt);
  pathAndQuery = pathAndQuery.substr(0, pathAndQuery.find('#'));
  if (pathAndQuery.empty() || pathAndQuery[0] != '/') pathAndQuery.insert(0, "/");

  auto known = rulesOfHost_.find(origin);
  if (known == rulesOfHost_.end()) {
    RobotsSink sink;
    const FetchResult result = fetcher_.Fetch(origin + "/robots.txt", sink, {}, 5);
    const int status = result.response.status;
    if (WentUnanswered(result)) {
      asked = result;
      return "robots.txt: " + Reason(result);
    }
    HostRules rules{RobotsRules::DisallowAll(), "robots.txt: " + Reason(result)};
    if (result.response.failure == HttpFailure::TooManyRedirects || (status >= 400 && status < 500 && status != 429))
      rules = {RobotsRules::AllowAll(), ""};
    else if (result.response.failure == HttpFailure::None && status >= 200 && status < 300)
      rules = {RobotsRules::Parse(sink.bytes, kRobotsProductToken), ""};
    known = rulesOfHost_.emplace(origin, std::move(rules)).first;
  }
  if (!known->second.unreadable.empty()) return known->second.unreadable;
  if (known->second.rules.Allows(pathAndQuery)) return std::nullopt;
  return "robots.txt が断っています / forbidden by " + origin + "/robots.txt";
}
