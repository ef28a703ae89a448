// The faults a download must get through, one row each with what must come of it: shared by the tests and the test server program.
#include "fault_table.h"

#include <cstdio>

namespace {

using std::chrono::milliseconds;

const std::string kJpeg = ImageBytes("jpeg", 3000, 1);
const std::string kPng = ImageBytes("png", 2000, 2);
const std::string kGif = ImageBytes("gif", 1000, 3);
const std::string kSvg = "<?xml version=\"1.0\"?>\n<!-- drawn -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";

}  // namespace

std::vector<FaultRow> FaultRows() {
  // 2600 ms outlasts a client that gives up after one second, so the row using this expects the
  // bytes of the reply that follows it.
  const FaultReply slow = SlowReply(kJpeg, milliseconds(2600));
  const FaultReply dropped = CutReply(kJpeg, 1500);
  // One byte less than the 2000 asked for in kPng, the smallest shortfall there can be.
  const FaultReply shortBody = CutReply(kPng, 1999);
  const FaultReply gzip = GzipReply(kGif, "image/gif");
  // Failed and Missing rows leave file and bytes empty. The three paths differ where escapes or
  // dots matter: /b/file/../../../etc/x.jpg is served as /etc/x.jpg but saved with each ".." as
  // %2E%2E, so it stays under b/file, and a%2Fb.jpg is served as a/b.jpg but saved as one name.
  // con.jpg is saved with its c written as %63.
  return {
      {"retry_after_429", "/b/file/429.jpg", "/b/file/429.jpg", {StatusReply(429, {{"Retry-After", "1"}}), BodyReply(kJpeg)},
       FaultOutcome::Saved, "b/file/429.jpg", kJpeg},
      {"unavailable_then_ok", "/b/file/503.jpg", "/b/file/503.jpg", {StatusReply(503), BodyReply(kJpeg)}, FaultOutcome::Saved,
       "b/file/503.jpg", kJpeg},
      {"server_error_five_times", "/b/file/500.jpg", "/b/file/500.jpg", {StatusReply(500)}, FaultOutcome::Failed, "", ""},
      {"timeout_then_ok", "/b/file/slow.jpg", "/b/file/slow.jpg", {slow, BodyReply(kJpeg)}, FaultOutcome::Saved,
       "b/file/slow.jpg", kJpeg},
      {"dropped_mid_body", "/b/file/cut.jpg", "/b/file/cut.jpg", {dropped, BodyReply(kJpeg)}, FaultOutcome::Saved,
       "b/file/cut.jpg", kJpeg},
      {"shorter_than_content_length", "/b/file/short.png", "/b/file/short.png", {shortBody}, FaultOutcome::Failed, "", ""},
      {"redirect_loop", "/b/file/loop.jpg", "/b/file/loop.jpg", {StatusReply(302, {{"Location", "/b/file/loop.jpg"}})},
       FaultOutcome::Failed, "", ""},
      {"html_where_an_image_should_be", "/b/file/page.jpg", "/b/file/page.jpg", {StatusReply(200)}, FaultOutcome::Failed, "", ""},
      {"not_found", "/b/file/gone.jpg", "/b/file/gone.jpg", {StatusReply(404)}, FaultOutcome::Missing, "", ""},
      {"gzip_body", "/b/file/z.gif", "/b/file/z.gif", {gzip}, FaultOutcome::Saved, "b/file/z.gif", kGif},
      {"empty_body", "/b/file/empty.jpg", "/b/file/empty.jpg", {BodyReply("")}, FaultOutcome::Failed, "", ""},
      {"wrong_type_right_signature", "/b/file/typed.png", "/b/file/typed.png", {BodyReply(kPng, "text/plain")},
       FaultOutcome::Saved, "b/file/typed.png", kPng},
      {"dot_dot", "/b/file/../../../etc/x.jpg", "/etc/x.jpg", {BodyReply(kJpeg)}, FaultOutcome::Saved,
       "b/file/%2E%2E/%2E%2E/%2E%2E/etc/x.jpg", kJpeg},
      {"escaped_slash", "/b/file/a%2Fb.jpg", "/b/file/a/b.jpg", {BodyReply(kPng, "image/png")}, FaultOutcome::Saved,
       "b/file/a%2Fb.jpg", kPng},
      {"japanese_name", "/b/file/%E7%94%BB%E5%83%8F.jpg", "/b/file/画像.jpg", {BodyReply(kGif, "image/gif")},
       FaultOutcome::Saved, "b/file/画像.jpg", kGif},
      {"japanese_name_as_written", "/b/file/写真.jpg", "/b/file/写真.jpg", {BodyReply(kJpeg)}, FaultOutcome::Saved,
       "b/file/写真.jpg", kJpeg},
      {"reserved_windows_name", "/b/file/con.jpg", "/b/file/con.jpg", {BodyReply(kJpeg)}, FaultOutcome::Saved,
       "b/file/%63on.jpg", kJpeg},
  };
}

std::vector<FaultRow> HostileRows() {
  const std::string trickled = ImageBytes("png", kTrickleTime / kTricklePause, 4);
  FaultReply twoLengths = BodyReply(kPng.substr(0, 60), "image/png");
  twoLengths.headers = {{"Content-Length", "50"}, {"Content-Length", "60"}};
  return {
      {"endless_body", "/h/endless.jpg", "/h/endless.jpg", {EndlessReply(kJpeg)}, FaultOutcome::Failed, "", ""},
      {"gzip_bomb", "/h/bomb.png", "/h/bomb.png", {GzipBombReply(kPng, std::uint64_t{200} << 20, "image/png")},
       FaultOutcome::Failed, "", ""},
      {"trickle_past_the_deadline", "/h/trickle.png", "/h/trickle.png",
       {TrickleReply(trickled, kTricklePause, "image/png"), BodyReply(kPng, "image/png")}, FaultOutcome::Saved,
       "h/trickle.png", kPng},
      {"two_content_lengths", "/h/lengths.png", "/h/lengths.png", {twoLengths}, FaultOutcome::Failed, "", ""},
      {"html_sent_as_a_jpeg", "/h/page.jpg", "/h/page.jpg",
       {BodyReply("<!DOCTYPE html>\n<html><body><svg></svg></body></html>", "image/jpeg")}, FaultOutcome::Failed, "", ""},
      {"svg_after_its_prolog", "/h/drawn.svg", "/h/drawn.svg", {BodyReply(kSvg, "image/svg+xml")}, FaultOutcome::Saved,
       "h/drawn.svg", kSvg},
      {"escapes_in_content_type", "/h/type.jpg", "/h/type.jpg",
       {BodyReply("<html>\x1b[2J</html>", "text/html\x1b]0;owned\x07\x1b[2J")}, FaultOutcome::Failed, "", ""},
      {"escapes_in_location", "/h/moved.jpg", "/h/moved.jpg",
       {StatusReply(302, {{"Location", "/h/\x1b]0;owned\x07.jpg"}})}, FaultOutcome::Failed, "", ""},
      {"relative_redirect", "/h/r/a.jpg", "/h/r/a.jpg", {StatusReply(302, {{"Location", "../s/./b.jpg?x=1"}})},
       FaultOutcome::Saved, "h/r/a.jpg", kJpeg},
      {"ten_redirects", "/h/n/0.jpg", "/h/n/0.jpg", {StatusReply(301, {{"Location", "/h/n/1.jpg"}})}, FaultOutcome::Saved,
       "h/n/0.jpg", kGif},
      {"eleven_redirects", "/h/m/0.jpg", "/h/m/0.jpg", {StatusReply(307, {{"Location", "/h/m/1.jpg"}})},
       FaultOutcome::Failed, "", ""},
  };
}

namespace {

// The hops after a row's first answer: a redirect chain of `hops` in all from /h/NAME/0.jpg, ending at an image.
void ServeChain(FaultServer& server, const std::string& name, int hops, int status, const std::string& image) {
  for (int n = 1; n < hops; ++n)
    server.Add("/h/" + name + "/" + std::to_string(n) + ".jpg",
               {StatusReply(status, {{"Location", "/h/" + name + "/" + std::to_string(n + 1) + ".jpg"}})});
  server.Add("/h/" + name + "/" + std::to_string(hops) + ".jpg", {BodyReply(image, "image/gif")});
}

}  // namespace

void ServeFaultRows(FaultServer& server) {
  // The vector returned by FaultRows lives until the loop ends, so the row references stay valid.
  for (const FaultRow& row : FaultRows()) server.Add(row.served, row.replies);
}

void ServeHostileRows(FaultServer& server) {
  for (const FaultRow& row : HostileRows()) server.Add(row.served, row.replies);
  server.Add("/h/s/b.jpg", {BodyReply(kJpeg)});
  ServeChain(server, "n", 10, 301, kGif);  // as many redirects as are followed
  ServeChain(server, "m", 11, 307, kGif);  // one more
}

std::vector<std::string> ServeGeneratedImages(FaultServer& server, int count, std::size_t bytes) {
  std::vector<std::string> paths;
  for (int n = 1; n <= count; ++n) {
    char path[64];
    // %05d pads to five digits, 1 giving img-00001.jpg; a number above 99999 just makes the name
    // longer, and still fits in path.
    std::snprintf(path, sizeof path, "/blog/file/img-%05d.jpg", n);
    FaultReply reply;
    reply.body = ImageBytes("jpeg", bytes, static_cast<unsigned>(n));
    server.Add(path, {reply});
    paths.emplace_back(path);
  }
  return paths;
}
