// A request that a stop ends: not sent, or its body refused.
#include "stoppable_http_client.h"

namespace {

class StoppableSink final : public HttpSink {
 public:
  StoppableSink(HttpSink& sink, const std::stop_token& stop) : sink_(sink), stop_(stop) {}
  bool Write(std::string_view piece) override { return !stop_.stop_requested() && sink_.Write(piece); }

 private:
  HttpSink& sink_;
  const std::stop_token& stop_;
};

}  // namespace

HttpResponse StoppableHttpClient::Get(const HttpRequest& request, HttpSink& sink) {
  if (stop_.stop_requested()) {
    HttpResponse stopped;
    stopped.failure = HttpFailure::Other;
    stopped.failureText = "中断 / interrupted";
    return stopped;
  }
  StoppableSink stoppable(sink, stop_);
  return client_.Get(request, stoppable);
}
