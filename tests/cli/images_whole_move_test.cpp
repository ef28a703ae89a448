// The whole move with the images: merge, download (killed half way and run again), export pointed at a second server that serves the folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fault_server.h"
#include "file_io.h"
#include "http_client.h"
#include "image_addresses.h"
#include "rendered_blog.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "string_sink.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// A generated blog is merged, its images are downloaded by a process that is killed and then run
// again, and the export is pointed at a second server that serves the downloaded folder. Each
// address written for the new home is then fetched and compared with the bytes the source served.
// The download's manifest ties the halves together: its saved records time the kill and tell what
// the second run must skip. Each command works on files the one before it left, so their order is
// fixed.
constexpr int kPages = 100;  // five images each, in five forms

struct Image {
  std::string path;   // on the source, as the server sees it
  std::string bytes;
};

// The path of an address, its escapes decoded.
std::string DecodedPath(std::string_view address) {
  const std::size_t scheme = address.find("://");
  std::string_view path = address.substr(address.find('/', scheme + 3));
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // A percent sign without two characters after it is copied as it stands.
    if (path[i] == '%' && i + 2 < path.size()) {
      // One byte for each escape: %E7%94%BB becomes the three UTF-8 bytes of 画. Characters that
      // are no hex digits make stoi throw.
      out += static_cast<char>(std::stoi(std::string(path.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

std::size_t SavedRecords(const fs::path& manifest) {
  std::error_code error;
  // The test starts asking before the download has made its manifest, so a missing file counts as
  // zero records.
  if (!fs::exists(manifest, error)) return 0;
  const std::string text = ReadBytes(manifest);
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("\tsaved\t", at)) != std::string::npos; ++at) ++count;
  return count;
}

TEST(WholeMoveWithImages, EveryImageAddressAnswersFromTheNewHomeWithTheOriginalBytes) {
  ScratchDirectory scratch;
  FaultServer source;
  std::vector<Image> images;
  std::string paths;
  for (int page = 1; page <= kPages; ++page) {
    const std::string p = "/blog/file/p" + std::to_string(page);
    // The merge makes the first absolute; the others stay root-relative (images resolves them).
    const std::string thumbnail = page == 7 ? "/blog/file/画像7.jpg" : p + "-a.jpg";
    const std::string body = "<img src=\"" + thumbnail + "\"> <img SRC=\"" + p + "-b.jpg\"> <img src=" + p +
                             "-c.png alt=x> <img srcset=\"" + p + "-d.jpg 2x\"> <a href='" + p + "-e.jpg'>大きく</a>";
    for (const std::string& path : {thumbnail, p + "-b.jpg", p + "-c.png", p + "-d.jpg", p + "-e.jpg"}) {
      FaultReply reply;
      // The running number sets both length and seed: 2,000 bytes for the first image, 2,499 for
      // the last, so a mix-up of two images shows.
      reply.body = ImageBytes(path.ends_with(".png") ? "png" : "jpeg", 2000 + images.size(), static_cast<unsigned>(images.size()));
      reply.contentType = path.ends_with(".png") ? "image/png" : "image/jpeg";
      // Slows the 500 replies enough for the loop below to catch the download half way.
      reply.delay = milliseconds(2);
      source.Add(path, {reply});
      images.push_back({path, reply.body});
    }
    const std::string folder = "blog/archive/" + std::to_string(page);
    WriteBytes(folder + "/0", rendered::ToCp932("TITLE: 記事" + std::to_string(page) +
                                                "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n" + body +
                                                "\r\n-----\r\n--------\r\n"));
    paths += folder + "/0\n";
  }
  WriteBytes("paths.txt", paths);
  ASSERT_EQ(RunCli({"merge", "--base", source.base(), "--paths-from", "paths.txt"}).status, 0);
  const std::string merged = ReadBytes("パイルダーオン.txt");

  // Killed half way, then run again.
  setenv("HAKOBINGER_RETRY_BASE_MS", "10", 1);
  // A process of its own, so that it can be killed without ending the test.
  const pid_t child = StartCliInBackground(
      {"images", "--download", "images", "--base", source.base(), "--wait", "0", "パイルダーオン.txt"});
  // Waits for 250 saved records, or gives up after 4,000 rounds of 2 ms, about eight seconds.
  for (int i = 0; i < 4000 && SavedRecords("images/hakobinger-images.tsv") < images.size() / 2; ++i)
    std::this_thread::sleep_for(milliseconds(2));
  // SIGKILL cannot be caught, so the download has no chance to tidy up or finish its manifest.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the download ended before it was killed";
  // Read only after waitpid, when the manifest can no longer grow. It may be above 250, since the
  // child went on until the signal came.
  const std::size_t before = SavedRecords("images/hakobinger-images.tsv");
  EXPECT_LT(before, images.size());
  const CliRun rest = RunCli({"images", "--download", "images", "--base", source.base(), "--wait", "0", "パイルダーオン.txt"});
  ASSERT_EQ(rest.status, 0) << rest.out;
  EXPECT_NE(rest.out.find("前からあった / already there: " + std::to_string(before) + "\n"), std::string::npos) << rest.out;
  int hits = 0;
  for (const Image& image : images) hits += source.hits(image.path);
  // One more than the 500 images: the one on its way when the process died may be asked for again,
  // but no saved one.
  EXPECT_LE(hits, static_cast<int>(images.size()) + 1);

  // The folder on a second server, as after the upload; the import file pointed there.
  FaultServer home;
  home.ServeFolder((scratch.path() / "images").string());
  const CliRun exported =
      RunCli({"export", "fc2", "--base", source.base(), "--image-base", home.base(), "--images", "images"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("(not in the folder): 0\n"), std::string::npos) << exported.out;
  // The export leaves the merged file as it was; its result goes to the import file alone.
  EXPECT_EQ(ReadBytes("パイルダーオン.txt"), merged);

  const std::string written = ReadBytes("divorez_uvodez.txt");
  const ServiceAddress homeService = *ParseServiceAddress(home.base());
  std::vector<std::string> addresses;
  for (std::size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string_view line = std::string_view(written).substr(start, end - start);
    ForEachAddress(line, [&](const FoundAddress& found) {
      const std::string_view address = line.substr(found.begin, found.size);
      // Judged against the new home, so the addresses kept are those that point there. One that
      // was not moved is missing from the count below.
      if (PlaceOf(address, found.attribute, homeService) != AddressPlace::Elsewhere) addresses.emplace_back(address);
    });
  }
  // In the merge's order of the pages; each once, at the source's path below the new home.
  ASSERT_EQ(addresses.size(), images.size());
  std::map<std::string, std::string> expected;
  for (const Image& image : images) expected[image.path] = image.bytes;
  const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
  for (const std::string& address : addresses) {
    ASSERT_TRUE(address.starts_with(home.base() + "/")) << address;
    // Without --flat the source's path is kept, so the decoded path alone finds the original.
    const auto original = expected.find(DecodedPath(address));
    ASSERT_NE(original, expected.end()) << address;
    StringSink sink;
    HttpRequest request;
    request.url = address;
    const HttpResponse response = client->Get(request, sink);
    EXPECT_EQ(response.status, 200) << address;
    // Compared inside EXPECT_TRUE so that a failure prints the address and a size, not the image's
    // bytes.
    EXPECT_TRUE(sink.text == original->second) << address << ": " << sink.text.size() << " bytes";
    // Taken out once matched: a second address for the same image fails the lookup. With the equal
    // counts above, each image is found exactly once.
    expected.erase(original);
  }
  const CliRun checked = RunCli({"check", "--base", source.base()});
  EXPECT_NE(checked.out.find("images still loaded from the source service: 0\n"), std::string::npos) << checked.out;
}

}  // namespace
