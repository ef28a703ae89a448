// The move of the images to a destination that keeps uploads flat: images --download --flat, the folder served under a base like the destination's, export with the address of one uploaded image.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fault_server.h"
#include "file_io.h"
#include "http_client.h"
#include "image_addresses.h"
#include "quick_cli_test.h"
#include "rendered_blog.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "sha256.h"
#include "string_sink.h"

namespace fs = std::filesystem;

namespace {

// The tests run the command-line tool against local servers that play the source blog and the
// upload destination, and read its exit status, its output and the files it leaves. Two small
// tests cover the refusals and the summary of a flat download. The derived fixture then merges
// twelve pages and downloads their images flat in its SetUp, and its two tests export with either
// one sample address or a filled table. Both end in the same helper, which fetches the rewritten
// addresses and compares bytes. Relative paths and scratch_.path() name the same folder, so the
// commands find each other's files there.
class FlatMove : public QuickCliTest {};

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST_F(FlatMove, FlatGoesWithDownloadAndAFolderKeepsItsWay) {
  // Wrong usage ends with status 2; a folder that cannot be used, further down, ends with status
  // 1.
  const CliRun alone = RunCli({"images", "--flat"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_TRUE(Has(alone.err, "--flat goes with --download")) << alone.err;

  FaultServer source;
  source.Add("/b/file/a.jpg", {BodyReply(ImageBytes("jpeg", 3000, 1))});
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=\"/b/file/a.jpg\">"));
  // The first run has no --flat, so the folder now holds the source's subfolders. The second run
  // must refuse to mix the flat layout into it.
  ASSERT_EQ(RunCli({"images", "--download", "画像", "--base", source.base(), "--wait", "0"}).status, 0);
  const CliRun flat = RunCli({"images", "--download", "画像", "--flat", "--base", source.base(), "--wait", "0"});
  EXPECT_EQ(flat.status, 1);
  EXPECT_TRUE(Has(flat.err, "画像")) << flat.err;
  EXPECT_TRUE(Has(flat.err, "leave --flat out, or name another folder")) << flat.err;
  // The one hit belongs to the first run: the refusal comes before any request for the image.
  EXPECT_EQ(source.hits("/b/file/a.jpg"), 1);
}

TEST_F(FlatMove, TheSummaryNamesTheRenamedFilesAndTheLargest) {
  FaultServer source;
  source.Add("/b/file/a.jpg", {BodyReply(ImageBytes("jpeg", 3000, 1))});
  source.Add("/b/file/image/a.jpg", {BodyReply(ImageBytes("jpeg", 5000, 2))});
  // The order in the entry decides who keeps the name: the first a.jpg stays a.jpg, the second is
  // saved as a-2.jpg. The two sizes, 3,000 and 5,000, give the 8,000 bytes of the total and make
  // the renamed file the largest.
  WriteBytes("divorez_uvodez.txt", Entry(1, "<img src=\"/b/file/a.jpg\"><img src=\"/b/file/image/a.jpg\">"));
  const CliRun run = RunCli({"images", "--download", "画像", "--flat", "--base", source.base(), "--wait", "0"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const std::string& shown : std::vector<std::string>{"files to upload: 2、合計 / in all 8,000 バイト / bytes\n", "largest file: a-2.jpg (5,000 バイト / bytes)\n",
        "files renamed (another image has the same name): 1\n  a-2.jpg  <-  " + source.base() + "/b/file/image/a.jpg\n",
        "FC2ブログ: 1 ファイルの上限は不明 / the limit of one file is not known\n",
        "hakobinger-cli export TARGET --image-base THAT_ADDRESS --images 画像\n"})
    EXPECT_TRUE(Has(run.out, shown)) << shown << "\n" << run.out;
  EXPECT_TRUE(fs::is_regular_file("画像/a-2.jpg"));
  // The source's path begins with /b/, so a folder b here would mean that the subfolders were
  // kept.
  EXPECT_FALSE(fs::exists("画像/b"));
}

// A blog whose images meet under one name from the source's subfolders, in every form the import file has them.
class FlatWholeMove : public FlatMove {
 protected:
  struct Image {
    std::string path;  // on the source, decoded
    std::string bytes;
  };

  void SetUp() override {
    FlatMove::SetUp();
    std::string paths;
    const std::vector<std::string> folders = {"/myblog/file/", "/myblog/file/image/", "/myblog/file/undefined/"};
    for (int page = 1; page <= 12; ++page) {
      const std::string name = page % 4 == 0 ? "日本 " + std::to_string(page % 3) + ".png" : "p" + std::to_string(page % 3) + ".jpg";
      // Page 1 gives file/p1.jpg and page 7 gives file/undefined/p1.jpg: one name, two images.
      // Pages 10 and 11 come back to the very paths of pages 1 and 2, so the twelve pages hold ten
      // different images.
      const std::string path = folders[static_cast<std::size_t>(page / 3) % folders.size()] + name;
      const bool png = name.ends_with(".png");
      // The leading slash is cut because each form below puts its own in front. The escaping turns
      // "日本 1.png" into %E6%97%A5%E6%9C%AC%201.png.
      const std::string escaped = PathAsAddress(path.substr(1));
      // Absolute, root-relative, "//", the scheme in upper case; in a srcset and a thumbnail's link too.
      const std::string host = base().substr(base().find("://") + 3);
      const std::string src = page % 4 == 1 ? base() + "/" + escaped
                              : page % 4 == 2 ? "/" + escaped
                              : page % 4 == 3 ? "//" + host + "/" + escaped
                                              : "HTTP://" + host + "/" + escaped;
      // The image's address stands three times in each page, all on the first line. The link to
      // the next article has a line of its own, which lets AddressesElsewhere leave it out.
      const std::string body = "<a href=\"" + src + "\"><img srcset=\"" + src + " 2x\" src=\"" + src + "\"></a>\r\n" +
                               "<p><a href=\"/myblog/archive/" + std::to_string(page + 1) + "/0\">次の記事</a></p>";
      // A repeated path keeps the reply of its first page. Without this test page 10 would replace
      // the expected bytes of page 1's image.
      if (!expected_.count(path)) {
        FaultReply reply;
        // Length and seed both come from the page, 1,510 bytes for page 1 and 1,620 for page 12,
        // so that a hash of the bytes tells the images apart.
        reply.body = ImageBytes(png ? "png" : "jpeg", 1500 + static_cast<std::size_t>(page) * 10, static_cast<unsigned>(page));
        reply.contentType = png ? "image/png" : "image/jpeg";
        source_.Add(path, {reply});
        expected_[path] = reply.body;
      }
      const std::string folder = "blog/archive/" + std::to_string(page);
      WriteBytes(folder + "/0", rendered::ToCp932("TITLE: 記事" + std::to_string(page) +
                                                  "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n" + body +
                                                  "\r\n-----\r\n--------\r\n"));
      paths += folder + "/0\n";
    }
    WriteBytes("paths.txt", paths);
    // The asserts matter here: after a fatal failure in SetUp, GoogleTest does not run the test's
    // body, so no export starts from a half-made folder.
    ASSERT_EQ(RunCli({"merge", "--base", base(), "--paths-from", "paths.txt"}).status, 0);
    const CliRun downloaded = RunCli({"images", "--download", "画像", "--flat", "--base", base(), "--wait", "0", "パイルダーオン.txt"});
    ASSERT_EQ(downloaded.status, 0) << downloaded.out << downloaded.err;
  }

  // The source as the merged file names it: the tests' server stands in for the service's host.
  std::string base() const { return source_.base(); }

  // Every address of the import file that is not on the source, each as often as it stands.
  std::vector<std::string> AddressesElsewhere() {
    const std::string written = ReadBytes("divorez_uvodez.txt");
    const ServiceAddress sourceService = *ParseServiceAddress(base());
    std::vector<std::string> addresses;
    // Only lines closed by a newline are looked at; what follows the last newline is left out.
    for (std::size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line = std::string_view(written).substr(start, end - start);
      // The image line of each body starts with "<a ", the article link's line with "<p><a ".
      // Those links rightly stay on the source and would fail the check below.
      if (!line.starts_with("<a ")) continue;
      ForEachAddress(line, [&](const FoundAddress& found) {
        const std::string_view address = line.substr(found.begin, found.size);
        // An address still on the source fails the test here but is collected all the same, so the
        // count the caller checks stays complete.
        EXPECT_EQ(PlaceOf(address, found.attribute, sourceService), AddressPlace::Elsewhere) << address;
        // Copied into a string, since the view points into the text read above, which ends with
        // this method.
        addresses.emplace_back(address);
      });
    }
    return addresses;
  }

  // Each address answers with the bytes of some image of the source, and every image is reached.
  void ExpectEveryAddressAnswersWithTheOriginalBytes(const std::vector<std::string>& addresses) {
    std::map<std::string, std::string> bySha;
    // Renaming has cut the tie between an address and the source's path, so an image is recognised
    // by its hash. The map leads from the hash back to the path.
    for (const auto& [path, bytes] : expected_) bySha[Sha256Hex(bytes)] = path;
    std::map<std::string, int> reached;
    const std::unique_ptr<HttpClient> client = MakeHttpClient(ProgramUserAgent());
    for (const std::string& address : addresses) {
      StringSink sink;
      HttpRequest request;
      request.url = address;
      const HttpResponse response = client->Get(request, sink);
      // A failed ASSERT leaves only this helper; the calling test goes on after it.
      ASSERT_EQ(response.status, 200) << address;
      const auto found = bySha.find(Sha256Hex(sink.text));
      ASSERT_NE(found, bySha.end()) << address << ": bytes of no image";
      ++reached[found->second];
    }
    // Repeated addresses fall together here: 36 addresses give ten keys, one for each image of the
    // source.
    EXPECT_EQ(reached.size(), expected_.size());
    const CliRun checked = RunCli({"check", "--base", base()});
    EXPECT_NE(checked.out.find("images still loaded from the source service: 0\n"), std::string::npos) << checked.out;
    // The links between the articles, each made absolute on the source, counted in one line.
    EXPECT_NE(checked.out.find("links to the old blog's articles: 12 in 12 entries\n"), std::string::npos) << checked.out;
    EXPECT_EQ(checked.out.find("root-relative-address"), std::string::npos) << checked.out;
    // Page 12 links to article 13, which is not among the merged pages; its link is made absolute
    // like the others.
    EXPECT_NE(ReadBytes("divorez_uvodez.txt").find("<p><a href=\"" + base() + "/myblog/archive/13/0\">"), std::string::npos);
  }

  // A member, so that one address serves the merge, the download, the export and the check alike.
  FaultServer source_;
  std::map<std::string, std::string> expected_;  // path on the source -> bytes
};

TEST_F(FlatWholeMove, OneSampleAddressOfAnUploadedImagePointsEveryImageAtTheDestination) {
  // No subfolder, the colliding names numbered.
  for (const auto& entry : fs::directory_iterator("画像")) EXPECT_TRUE(entry.is_regular_file()) << entry.path();
  // p1.jpg exists in two source folders (pages 1 and 7), so one of the two has to carry a number.
  // Page 10 repeats page 1's path and adds no third file.
  EXPECT_TRUE(fs::is_regular_file("画像/p1-2.jpg"));
  EXPECT_TRUE(fs::is_regular_file(fs::u8path("画像/日本 1.png")));
  // Served flat below a base like FC2's, a file picked as the sample, the base from it.
  FaultServer home;
  home.ServeFolder((scratch_.path() / "画像").string(), "/m/y/b/myblog/");
  // The sample must name a file of the folder: export takes p1-2.jpg off the end, and what is left
  // is the base expected below.
  const std::string sample = home.base() + "/m/y/b/myblog/p1-2.jpg";
  const CliRun exported = RunCli({"export", "fc2", "--base", base(), "--image-base", sample, "--images", "画像"});
  ASSERT_EQ(exported.status, 0) << exported.out << exported.err;
  EXPECT_NE(exported.out.find("image base: " + home.base() + "/m/y/b/myblog  （p1-2.jpg のアドレスから / taken from the address of p1-2.jpg）\n"),
            std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("(not in the folder): 0\n"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("links to the old blog's articles made absolute on the source: 12\n"), std::string::npos)
      << exported.out;
  const std::vector<std::string> addresses = AddressesElsewhere();
  EXPECT_EQ(addresses.size(), 36u);  // three in each of twelve entries
  for (const std::string& address : addresses) EXPECT_TRUE(address.starts_with(home.base() + "/m/y/b/myblog/")) << address;
  // The space and the Japanese letters stand plainly in the file's name on disk but escaped in the
  // written address.
  EXPECT_NE(ReadBytes("divorez_uvodez.txt").find("/m/y/b/myblog/%E6%97%A5%E6%9C%AC%201.png"), std::string::npos);
  ExpectEveryAddressAnswersWithTheOriginalBytes(addresses);
}

TEST_F(FlatWholeMove, ATableOfHashNamesPointsEveryImageWhereTheDestinationPutIt) {
  // The destination renamed every upload to a hash of its bytes; the user filled in the starting table.
  const fs::path uploaded = scratch_.path() / "uploaded";
  fs::create_directory(uploaded);
  std::string table = ReadBytes("画像/hakobinger-image-map.tsv");
  // Created before the loop, because each row filled in there needs this server's address.
  FaultServer home;
  std::string filled;
  for (std::size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = table.substr(start, end - start);
    if (!line.starts_with("#")) {
      // The download leaves the second column empty: a row is the file's name and a tab, and the
      // new address is appended right after it.
      ASSERT_TRUE(line.ends_with("\t")) << line;
      const std::string name = line.substr(0, line.size() - 1);
      const std::string bytes = ReadBytes("画像/" + name);
      // Every name ends in .jpg, the PNG files' too, so nothing in the new address hints at the
      // old name and only the table can connect them.
      const std::string hashed = Sha256Hex(bytes).substr(0, 16) + ".jpg";
      WriteBytes((uploaded / hashed).string(), bytes);
      line += home.base() + "/i/" + hashed;
    }
    filled += line + "\r\n";  // as a spreadsheet on Windows saves it
  }
  home.ServeFolder(uploaded.string(), "/i/");
  WriteBytes("table.tsv", filled);
  const CliRun exported = RunCli({"export", "ninja", "--base", base(), "--image-map", "table.tsv", "--images", "画像"});
  ASSERT_EQ(exported.status, 0) << exported.out << exported.err;
  EXPECT_NE(exported.out.find("(not in the folder): 0\n"), std::string::npos) << exported.out;
  const std::vector<std::string> addresses = AddressesElsewhere();
  EXPECT_EQ(addresses.size(), 36u);
  ExpectEveryAddressAnswersWithTheOriginalBytes(addresses);

  // A line left empty: that image stays on the source and is named; a bad line writes nothing.
  const std::string before = ReadBytes("divorez_uvodez.txt");
  // Despite its name, tab is where "p1.jpg" begins, not where the tab stands.
  const std::size_t tab = filled.find("p1.jpg\t");
  ASSERT_NE(tab, std::string::npos) << filled;
  std::string partial = filled;
  // The 7 is the length of "p1.jpg" with its tab. Erasing from there up to the line's end leaves
  // "p1.jpg", a tab and "\r\n": a valid row without an address.
  partial.erase(tab + 7, partial.find("\r\n", tab) - tab - 7);
  WriteBytes("table.tsv", partial);
  const CliRun left = RunCli({"export", "ninja", "--base", base(), "--image-map", "table.tsv", "--images", "画像"});
  EXPECT_EQ(left.status, 0) << left.err;
  // The count is of images, not of addresses: p1.jpg stands in more than one place and still
  // counts once.
  EXPECT_NE(left.out.find("(not in the folder): 1\n"), std::string::npos) << left.out;
  WriteBytes("table.tsv", partial + "broken line\n");
  const std::string leftWritten = ReadBytes("divorez_uvodez.txt");
  // Shows that the second export did write, so the equality at the end compares with a fresh file
  // and not with the first export's.
  EXPECT_NE(leftWritten, before);
  // The broken line comes after all the good rows, so the table has to be read to its end before
  // the import file is touched.
  const CliRun bad = RunCli({"export", "ninja", "--base", base(), "--image-map", "table.tsv", "--images", "画像"});
  EXPECT_EQ(bad.status, 1);
  // The message is checked in two pieces because the line's number between them depends on the
  // table's length.
  EXPECT_NE(bad.err.find("line "), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find(": no tab between the old and the new address"), std::string::npos) << bad.err;
  EXPECT_EQ(ReadBytes("divorez_uvodez.txt"), leftWritten);
}

}  // namespace
