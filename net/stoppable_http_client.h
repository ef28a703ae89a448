// StoppableHttpClient: a client whose requests end within moments of a stop being asked, for a job the user can interrupt.
#pragma once

#include <stop_token>

#include "http_client.h"

// Passes each request to the client below; once the stop is asked, a request is not sent, and the
// body of the one under way is refused at its next piece (SinkRefused), so that nothing half-read
// is taken for a page.
class StoppableHttpClient final : public HttpClient {
 public:
  StoppableHttpClient(HttpClient& client, std::stop_token stop) : client_(client), stop_(std::move(stop)) {}

  HttpResponse Get(const HttpRequest& request, HttpSink& sink) override;

 private:
  HttpClient& client_;
  std::stop_token stop_;
};
