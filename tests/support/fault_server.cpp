// FaultServer: an HTTP server on 127.0.0.1 at a port of its own that answers from a table, faults included, for the download tests.
#include "fault_server.h"

#include <httplib.h>
#include <zlib.h>

#include <array>
#include <atomic>

struct FaultServer::Impl {
  httplib::Server server;
  mutable std::mutex mutex;
  std::map<std::string, std::vector<FaultReply>> table;
  std::map<std::string, int> hits;
  std::vector<SeenRequest> seen;
  std::atomic<bool> stopping{false};  // endless and trickling bodies end when the server does
};

namespace {

// A gzip member of the bytes and `zeros` zero bytes after them, compressed as far as zlib goes.
std::string GzipDeflated(const std::string& bytes, std::uint64_t zeros) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out;
  std::array<char, 1 << 16> buffer{};
  const std::string block(1 << 20, '\0');
  const auto feed = [&](const char* data, std::size_t size, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream.avail_out = static_cast<uInt>(buffer.size());
      deflate(&stream, flush);
      out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  feed(bytes.data(), bytes.size(), Z_NO_FLUSH);
  for (std::uint64_t left = zeros; left > 0;) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
    feed(block.data(), size, Z_NO_FLUSH);
    left -= size;
  }
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&stream);
  return out;
}

// Each bomb compressed once and kept: made when its row is added, not while a client waits for it.
const std::string& GzipBomb(const FaultReply& reply) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::uint64_t>, std::string> made;
  std::lock_guard lock(mutex);
  std::string& slot = made[{reply.body, reply.zerosAfter}];
  if (slot.empty()) slot = GzipDeflated(reply.body, reply.zerosAfter);
  return slot;
}

// The bodies that are no string held in memory: endless, trickling, or zeros sent as they are.
using SharedReply = std::shared_ptr<const FaultReply>;

const std::string& Zeros() {
  static const std::string zeros(1 << 16, '\0');
  return zeros;
}

bool StreamBody(const SharedReply& reply, httplib::Response& response, const std::atomic<bool>* stopping) {
  if (reply->endless) {
    response.set_chunked_content_provider(reply->contentType, [reply, stopping](std::size_t offset, httplib::DataSink& sink) {
      if (offset == 0 && !sink.write(reply->body.data(), reply->body.size())) return false;
      return !*stopping && sink.write(Zeros().data(), Zeros().size());
    });
    return true;
  }
  if (reply->trickle.count() > 0) {
    response.set_content_provider(reply->body.size(), reply->contentType,
                                  [reply, stopping](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    std::this_thread::sleep_for(reply->trickle);
                                    return !*stopping && sink.write(reply->body.data() + offset, 1);
                                  });
    return true;
  }
  if (reply->zerosAfter > 0) {
    const std::uint64_t size = reply->body.size() + reply->zerosAfter;
    response.set_content_provider(static_cast<std::size_t>(size), reply->contentType,
                                  [reply, stopping](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    if (offset < reply->body.size())
                                      return sink.write(reply->body.data() + offset, reply->body.size() - offset);
                                    return !*stopping && sink.write(Zeros().data(), std::min(length, Zeros().size()));
                                  });
    return true;
  }
  return false;
}

void Answer(const SharedReply& given, const httplib::Request& request, httplib::Response& response,
            const std::atomic<bool>& stopping) {
  const FaultReply& reply = *given;
  if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  const bool acceptsGzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
  if (reply.zerosAfter > 0 && acceptsGzip) {
    response.set_header("Content-Encoding", "gzip");
    response.set_content(GzipBomb(reply), reply.contentType);
    return;
  }
  if (StreamBody(given, response, &stopping)) return;
  std::string body = reply.body;
  if (reply.gzip && acceptsGzip) {
    body = GzipStored(body);
    response.set_header("Content-Encoding", "gzip");
  }
  if (reply.cutAfter >= body.size()) {
    response.set_content(body, reply.contentType);
    return;
  }
  const std::size_t cut = reply.cutAfter;
  auto shared = std::make_shared<std::string>(std::move(body));
  response.set_content_provider(shared->size(), reply.contentType,
                                [shared, cut](std::size_t, std::size_t, httplib::DataSink& sink) {
                                  sink.write(shared->data(), cut);
                                  return false;  // the connection closes with the body short
                                });
}

}  // namespace

FaultServer::FaultServer() : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  impl.server.set_keep_alive_max_count(1000000);
  // Headers and body go out in two writes: without this, each answer waits for the client's delayed ACK (40 ms).
  impl.server.set_tcp_nodelay(true);
  impl.server.set_keep_alive_timeout(30);
  impl.server.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
    FaultReply reply;
    bool known = false;
    {
      std::lock_guard lock(impl.mutex);
      impl.seen.push_back({request.path, request.get_header_value("User-Agent"),
                           request.get_header_value("Accept-Encoding"), request.remote_port});
      const int hit = impl.hits[request.path]++;
      if (const auto row = impl.table.find(request.path); row != impl.table.end() && !row->second.empty()) {
        reply = row->second[std::min<std::size_t>(static_cast<std::size_t>(hit), row->second.size() - 1)];
        known = true;
      }
    }
    if (!known) {
      response.status = 404;
      response.set_content("not found", "text/plain");
      return;
    }
    // Shared: a provider that streams the body outlives this handler.
    Answer(std::make_shared<const FaultReply>(std::move(reply)), request, response, impl.stopping);
  });
  port_ = impl.server.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([&impl] { impl.server.listen_after_bind(); });
  // A stop before the accept loop runs would be lost, and the loop would never end.
  while (!impl.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FaultServer::~FaultServer() {
  impl_->stopping = true;
  impl_->server.stop();
  if (thread_.joinable()) thread_.join();
}

void FaultServer::Add(const std::string& path, std::vector<FaultReply> replies) {
  for (const FaultReply& reply : replies)
    if (reply.zerosAfter > 0) GzipBomb(reply);
  std::lock_guard lock(impl_->mutex);
  impl_->table[path] = std::move(replies);
}

void FaultServer::ServeFolder(const std::string& folder, const std::string& at) {
  impl_->server.set_mount_point(at, folder);
}

std::string FaultServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<SeenRequest> FaultServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->seen;
}

int FaultServer::hits(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  const auto found = impl_->hits.find(path);
  return found == impl_->hits.end() ? 0 : found->second;
}

// Writes a fixed header, the data in stored blocks, then the CRC-32 and length of the plain bytes,
// which a gzip decoder checks. The table holds the CRC step for each byte value.
std::string GzipStored(const std::string& bytes) {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  crc ^= 0xFFFFFFFFu;
  const auto le32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The length is given because the header contains zero bytes, which would end a plain C string.
  std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets the final block that a deflate stream
  // must have.
  do {
    // A stored block has a 16-bit length, so longer input is split: 70000 bytes become 65535 and a
    // last block of 4465.
    const std::size_t length = std::min<std::size_t>(65535, bytes.size() - at);
    const bool last = at + length == bytes.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    // The format repeats the length with its bits inverted, low byte first, as a check for the
    // decoder.
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(bytes, at, length);
    at += length;
  } while (at < bytes.size());
  le32(out, crc);
  le32(out, static_cast<std::uint32_t>(bytes.size()));
  return out;
}

// The same kind, size and seed give the same bytes, so a test can build the expected file again. A
// kind other than "png" or "gif" gets the JPEG start.
std::string ImageBytes(const std::string& kind, std::size_t size, unsigned seed) {
  std::string head = kind == "png"   ? std::string("\x89PNG\r\n\x1a\n", 8)
                     : kind == "gif" ? std::string("GIF89a")
                                     : std::string("\xFF\xD8\xFF\xE0", 4);
  std::string bytes = head;
  std::uint32_t state = seed * 2654435761u + 1;
  while (bytes.size() < size) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after short cycles.
    bytes += static_cast<char>(state >> 24);
  }
  // The signature is never cut: a "png" of size 2 comes out 8 bytes long.
  bytes.resize(std::max(size, head.size()));
  return bytes;
}

FaultReply BodyReply(std::string body, std::string type) { return {.contentType = std::move(type), .body = std::move(body)}; }

FaultReply SlowReply(std::string body, std::chrono::milliseconds delay, std::string type) {
  return {.contentType = std::move(type), .body = std::move(body), .delay = delay};
}

FaultReply CutReply(std::string body, std::size_t cutAfter, std::string type) {
  return {.contentType = std::move(type), .body = std::move(body), .cutAfter = cutAfter};
}

FaultReply GzipReply(std::string body, std::string type) {
  return {.contentType = std::move(type), .body = std::move(body), .gzip = true};
}

FaultReply EndlessReply(std::string body, std::string type) {
  return {.contentType = std::move(type), .body = std::move(body), .endless = true};
}

FaultReply GzipBombReply(std::string body, std::uint64_t zeros, std::string type) {
  return {.contentType = std::move(type), .body = std::move(body), .zerosAfter = zeros};
}

FaultReply TrickleReply(std::string body, std::chrono::milliseconds pause, std::string type) {
  return {.contentType = std::move(type), .body = std::move(body), .trickle = pause};
}

FaultReply StatusReply(int status, std::vector<std::pair<std::string, std::string>> headers) {
  return {.status = status, .contentType = "text/html", .body = "<html><body>no</body></html>", .headers = std::move(headers)};
}
