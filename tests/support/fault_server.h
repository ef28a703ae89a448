// FaultServer: an HTTP server on 127.0.0.1 at a port of its own that answers from a table, faults included, for the download tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// One answer. A path's answers are given in turn; the last one stays for every later request.
struct FaultReply {
  int status = 200;
  std::string contentType = "image/jpeg";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers{};  // Retry-After, Location, ...
  std::chrono::milliseconds delay{0};  // silence before the answer (a timeout)
  // Declares the whole body's length but sends only this many bytes, then closes the connection.
  std::size_t cutAfter = static_cast<std::size_t>(-1);
  bool gzip = false;  // sent with Content-Encoding: gzip when the request accepts it
  // After the body, this many zero bytes more, compressed (a gzip bomb) when the request accepts gzip.
  std::uint64_t zerosAfter = 0;
  bool endless = false;  // the body, then zero bytes without end (chunked)
  // The body one byte at a time with this pause between bytes, its whole length declared.
  std::chrono::milliseconds trickle{0};
};

// A 200 answer with the body, of that content type.
FaultReply BodyReply(std::string body, std::string type = "image/jpeg");
// BodyReply's answer after that much silence (a timeout for a client that gives up sooner).
FaultReply SlowReply(std::string body, std::chrono::milliseconds delay, std::string type = "image/jpeg");
// BodyReply's answer, the connection closed after that many bytes of the body.
FaultReply CutReply(std::string body, std::size_t cutAfter, std::string type = "image/jpeg");
// BodyReply's answer, sent gzip-encoded when the request accepts it.
FaultReply GzipReply(std::string body, std::string type = "image/jpeg");
// The body, then zero bytes without end.
FaultReply EndlessReply(std::string body, std::string type = "image/jpeg");
// The body, then that many zero bytes, sent as a gzip body about a thousandth of that size.
FaultReply GzipBombReply(std::string body, std::uint64_t zeros, std::string type = "image/jpeg");
// The body one byte every `pause` (a trickle that no idle timeout ends).
FaultReply TrickleReply(std::string body, std::chrono::milliseconds pause, std::string type = "image/jpeg");
// An answer with the status and headers and a small HTML page as its body.
FaultReply StatusReply(int status, std::vector<std::pair<std::string, std::string>> headers = {});

// What the server saw of one request.
struct SeenRequest {
  std::string path;  // as the client sent it, escapes decoded
  std::string userAgent;
  std::string acceptEncoding;
  int remotePort = 0;  // one value for every request of one connection
};

class FaultServer {
 public:
  FaultServer();
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  // path: as the server receives it, decoded ("/blog/file/日本.jpg").
  void Add(const std::string& path, std::vector<FaultReply> replies);
  // Every file below folder answered at its path below at ("/m/y/b/myblog/"), as a web server
  // that the folder was uploaded to.
  void ServeFolder(const std::string& folder, const std::string& at = "/");

  int port() const { return port_; }
  std::string base() const;  // "http://127.0.0.1:PORT"
  std::vector<SeenRequest> requests() const;
  int hits(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::thread thread_;
};

// A gzip member holding bytes unchanged (stored deflate blocks): what a gzip client must decode.
std::string GzipStored(const std::string& bytes);

// Bytes that begin as a file of that kind does ("jpeg", "png", "gif"), `size` long in all, varied by seed.
std::string ImageBytes(const std::string& kind, std::size_t size, unsigned seed);
