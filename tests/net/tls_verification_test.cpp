// TLS is verified: a server on 127.0.0.1 with a certificate that no authority signed is refused, and nothing turns that off.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "http_client.h"
#include "scratch_directory.h"

namespace {

// Starts an HTTPS server with a certificate made on the spot and asks the program's own client for
// a file from it. The request must end as a TLS failure, with no byte of the body reaching the
// sink, which does nothing but count.
class NullSink final : public HttpSink {
 public:
  bool Write(std::string_view piece) override {
    bytes += piece.size();
    return true;
  }
  std::size_t bytes = 0;
};

TEST(TlsVerification, ASelfSignedCertificateIsRefused) {
  ScratchDirectory scratch;
  const int made = std::system(
      "openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 > openssl.log 2>&1");
  ASSERT_EQ(made, 0) << ReadBytes("openssl.log");
  httplib::SSLServer server((scratch.path() / "cert.pem").c_str(), (scratch.path() / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/a.jpg", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("\xFF\xD8\xFF\xE0 not for an unverified client", "image/jpeg");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  // Listening blocks, so it has a thread of its own; the port is already bound and known by then.
  std::thread serving([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  NullSink sink;
  HttpRequest request;
  request.url = "https://127.0.0.1:" + std::to_string(port) + "/a.jpg";
  request.timeout = std::chrono::milliseconds(5000);
  const HttpResponse response = client->Get(request, sink);
  EXPECT_EQ(response.failure, HttpFailure::Tls) << response.failureText;
  EXPECT_NE(response.failureText.find("certificate"), std::string::npos) << response.failureText;
  EXPECT_EQ(sink.bytes, 0u);
  // Must come before join, which would otherwise wait for a listener that does not end.
  server.stop();
  serving.join();
}

}  // namespace
