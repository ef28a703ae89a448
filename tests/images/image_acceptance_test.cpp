// What is saved as an image: the first bytes decide, whatever the server's type says.
#include "image_acceptance.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// A BMP file header and the size of its bitmap header at offset 14.
std::string Bmp(char headerSize) { return "BM"s + std::string(12, '\0') + headerSize + std::string(3, '\0') + "pixels"; }

// head is a std::string and not a pointer, because several signatures contain zero bytes.
struct SignatureCase {
  const char* what;
  std::string head;
  bool image;
};

TEST(ImageSignature, TheFirstBytesDecide) {
  // Rows with a zero byte inside need the s suffix: without it the string ends at the first zero,
  // and the ICO rows would all be empty. A BMP needs more than its two letters. In the text row
  // the bytes at offset 14 are "age,", which read as a little-endian size give 744843105, no
  // bitmap header's size. In the doctype with entities, the > inside the quoted value must not end
  // the doctype.
  const SignatureCase cases[] = {
      {"PNG", "\x89PNG\r\n\x1a\n....IHDR", true},
      {"PNG without its line-end check", "\x89PNG\n\x1a\n", false},
      {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, true},
      {"GIF87a", "GIF87a\x01\0", true},
      {"GIF89a", "GIF89a\x01\0", true},
      {"WebP", "RIFF\x10\0\0\0WEBPVP8 "s, true},
      {"RIFF that is no WebP (WAVE)", "RIFF\x10\0\0\0WAVEfmt "s, false},
      {"BMP with a Windows header", Bmp(40), true},
      {"BMP with an OS/2 header", Bmp(12), true},
      {"BMP with a version 5 header", Bmp(124), true},
      {"text that starts with BM", "BMW drivers' page, 2012 edition", false},
      {"BM and too few bytes", "BM\0\0"s, false},
      {"ICO", "\0\0\1\0\1\0\x10\x10"s, true},
      {"ICO with no image", "\0\0\1\0\0\0"s, false},
      {"CUR is no ICO", "\0\0\2\0\1\0"s, false},
      {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", true},
      {"SVG with a byte-order mark and blanks", "\xEF\xBB\xBF\r\n  <svg>", true},
      {"SVG after an XML declaration", "<?xml version=\"1.0\"?>\n<svg width=\"1\"/>", true},
      {"SVG after comments and a stylesheet", "<?xml version=\"1.0\"?><!-- a --><?xml-stylesheet href=\"s.css\"?>\n<!---->\n<svg/>",
       true},
      {"SVG after a doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                              "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n<svg version=\"1.1\">",
       true},
      {"SVG after a doctype with entities", "<!DOCTYPE svg [\n<!ENTITY ns \"http://ns.example/a>b\">\n]>\n<svg\n>", true},
      {"a comment that hides <svg", "<!-- <svg> -->", false},
      {"HTML after a comment, with an svg later", "<!-- page --><html><body><svg></svg></body></html>", false},
      {"HTML after an XML declaration", "<?xml version=\"1.0\"?><html><svg/></html>", false},
      {"an element that only starts like svg", "<svgz>", false},
      {"svg in upper case is no SVG element", "<SVG>", false},
      {"a prolog cut off by the end of the head", "<?xml version=\"1.0\"?><!-- long", false},
      {"a doctype cut off", "<!DOCTYPE svg [ <!ENTITY a \"b\">", false},
      {"HTML", "<!DOCTYPE html>\n<html><head>", false},
      {"text", "Not found", false},
      {"nothing", "", false},
  };
  // The loop goes on after a mismatch, and what names the row that failed.
  for (const SignatureCase& c : cases) EXPECT_EQ(HasImageSignature(c.head), c.image) << c.what;
}

// An empty type adds no header at all, which stands for a server that sends none, not for one that
// sends an empty value.
HttpResponse Ok(std::string type) {
  HttpResponse response;
  response.status = 200;
  if (!type.empty()) response.headers.emplace_back("Content-Type", std::move(type));
  return response;
}

// The same bytes go in under different types and the verdict must stay the same; the type only
// shows up in the words of a rejection.
TEST(ImageRejection, TheTypeNeitherMakesNorUnmakesAnImage) {
  const std::string png = "\x89PNG\r\n\x1a\n....";
  const std::string html = "<!DOCTYPE html><html>";
  struct {
    const char* what;
    HttpResponse response;
    std::string head;
    // No value means accepted. The type is quoted in lower case: Text/HTML; charset=UTF-8 is
    // reported as text/html; charset=utf-8.
    std::optional<std::string> rejection;
  } cases[] = {
      {"a PNG sent as a PNG", Ok("image/png"), png, std::nullopt},
      {"a PNG sent as text", Ok("text/plain"), png, std::nullopt},
      {"a PNG sent with no type", Ok(""), png, std::nullopt},
      {"HTML sent as a JPEG", Ok("image/jpeg"), html, "not an image (image/jpeg)"},
      {"HTML sent as HTML", Ok("Text/HTML; charset=UTF-8"), html, "not an image (text/html; charset=utf-8)"},
      {"HTML sent with no type", Ok(""), html, "not an image (no type)"},
  };
  // The last argument is the size of the whole body; here the head is the whole body, so both
  // agree.
  for (const auto& c : cases)
    EXPECT_EQ(ImageRejection(c.response, c.head, c.head.size()), c.rejection) << c.what;
  // The status outweighs the bytes: a real PNG sent with a 404 is still refused, and the reason
  // names the status.
  HttpResponse missing = Ok("image/png");
  missing.status = 404;
  EXPECT_EQ(ImageRejection(missing, png, png.size()), "status 404");
  // An empty body gets a reason of its own instead of being called "not an image".
  EXPECT_EQ(ImageRejection(Ok("image/png"), "", 0), "empty");
}

}  // namespace
