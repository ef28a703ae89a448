// hakobinger-cli images --download where the folder cannot take a file: the run stops at once, says where and how to go on, and the same command goes on.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_table.h"
#include "file_io.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

constexpr int kImages = 12;
constexpr std::size_t kImageBytes = 40000;
const std::string kManifest = "d/hakobinger-images.tsv";

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++count;
  return count;
}

// What the user does once the folder is mended: the copy of the small file system becomes the folder.
void TakeKept() {
  fs::remove_all("d");
  fs::rename("kept", "d");
}

struct WriteFault {
  const char* what;
  std::function<void(FaultServer&, std::vector<std::string>&)> prepare;  // in the scratch folder, before the run
  std::string script;         // how the tool is run ("$@" is its command line)
  std::string said;           // on standard error: the file and the system's reason
  int saved;                  // images saved before the failure; -1: as many as the disk holds
  std::function<void()> mend; // what the user does before running the same command again
  bool ownFileSystem = false; // needs a mount namespace
};

const std::string kPlain = "exec \"$@\"";

std::vector<WriteFault> WriteFaults() {
  return {
      {"the folder is a file", [](FaultServer&, std::vector<std::string>&) { WriteBytes("d", "a file"); }, kPlain,
       "cannot write d: Not a directory\n", 0, [] { fs::remove("d"); }},
      {"a folder in the manifest's place",
       [](FaultServer&, std::vector<std::string>&) { fs::create_directories(kManifest); }, kPlain,
       "cannot write " + kManifest + ": Is a directory\n", 0, [] { fs::remove(kManifest); }},
      {"a file in the place of the images' folder",
       [](FaultServer&, std::vector<std::string>&) { WriteBytes("d/blog", "a file"); }, kPlain,
       "cannot write d/blog: Not a directory\n", 0, [] { fs::remove("d/blog"); }},
      {"a folder in an image's place",
       [](FaultServer&, std::vector<std::string>&) { fs::create_directories("d/blog/file/img-00005.jpg"); }, kPlain,
       "cannot write d/blog/file/img-00005.jpg: Is a directory\n", 4, [] { fs::remove("d/blog/file/img-00005.jpg"); }},
      {"the file-size limit",
       [](FaultServer& server, std::vector<std::string>& bodies) {
         bodies[6] = ImageBytes("jpeg", 300000, 77);  // beyond the limit in blocks of 512 or of 1,024 bytes
         server.Add("/blog/file/img-00007.jpg", {BodyReply(bodies[6])});
       },
       "ulimit -f 200 && exec \"$@\"", "cannot write d/blog/file/img-00007.jpg: File too large\n", 6, [] {}},
      {"a full disk", [](FaultServer&, std::vector<std::string>&) {}, OnOwnFileSystem("d", "kept", "size=200k"),
       ": No space left on device\n", -1, TakeKept, true},
      {"a read-only folder", [](FaultServer&, std::vector<std::string>&) {}, OnOwnFileSystem("d", "kept", "ro"),
       "cannot write d/hakobinger.lock: Read-only file system\n", 0, [] { fs::remove_all("kept"); }, true},
  };
}

TEST(CliImagesWriteFaults, TheRunStopsAtTheFirstFileThatCannotBeWrittenAndTheSameCommandGoesOn) {
  setenv("HAKOBINGER_RETRY_BASE_MS", "10", 1);
  setenv("HAKOBINGER_HTTP_TIMEOUT_MS", "1000", 1);
  const bool namespaces = !MountNamespaceWords().empty();
  for (const WriteFault& fault : WriteFaults()) {
    SCOPED_TRACE(fault.what);
    if (fault.ownFileSystem && !namespaces) {
      std::cout << "skipped, no mount namespace for a file system of the test's own: " << fault.what << "\n";
      continue;
    }
    ScratchDirectory scratch;
    FaultServer server;
    const std::vector<std::string> paths = ServeGeneratedImages(server, kImages, kImageBytes);
    std::vector<std::string> bodies;
    for (int n = 1; n <= kImages; ++n) bodies.push_back(ImageBytes("jpeg", kImageBytes, static_cast<unsigned>(n)));
    std::string page = "TITLE: a\r\n-----\r\nBODY:\r\n";
    for (const std::string& path : paths) page += "<img src=\"" + path + "\">";
    WriteBytes("divorez_uvodez.txt", page + "\r\n--------\r\n");
    fault.prepare(server, bodies);
    const auto requests = [&] {
      int hits = 0;
      for (const std::string& path : paths) hits += server.hits(path);
      return hits;
    };
    const std::vector<std::string> words = {"images", "--download", "d", "--base", server.base(), "--wait", "0"};

    const CliRun run = RunCliInShell(fault.script, words);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find(fault.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Free space in the folder d (or make it writable), then run the same command again"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find(".tmp-"), std::string::npos) << "a temporary file's name: " << run.err;
    EXPECT_EQ(run.out.find("次にすること"), std::string::npos) << "nothing to upload before the rest is there";

    fault.mend();
    // What the failed run left: a manifest of whole records, one for each file saved, and no temporary file.
    std::error_code error;
    std::size_t saved = 0;
    if (fs::is_regular_file(kManifest, error)) {
      const std::string manifest = ReadBytes(kManifest);
      EXPECT_TRUE(manifest.empty() || manifest.back() == '\n') << manifest;
      for (std::size_t start = 0, end; (end = manifest.find('\n', start)) != std::string::npos; start = end + 1)
        if (manifest[start] != '#') EXPECT_EQ(Count(manifest.substr(start, end - start), "\t"), 6u);
      saved = Count(manifest, "\tsaved\t");
    }
    if (fault.saved >= 0) EXPECT_EQ(saved, static_cast<std::size_t>(fault.saved));
    else EXPECT_TRUE(saved > 0 && saved < kImages) << saved;
    // Stopped at the first failure: no request after the one whose file could not be written.
    const int requested = requests();
    EXPECT_TRUE(requested == static_cast<int>(saved) || requested == static_cast<int>(saved) + 1) << requested;
    for (const auto& entry : fs::recursive_directory_iterator(".", error))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    const CliRun again = RunCli(words);
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_NE(again.out.find("前からあった / already there: " + std::to_string(saved) + "\n"), std::string::npos)
        << again.out;
    EXPECT_EQ(requests() - requested, kImages - static_cast<int>(saved));
    for (int n = 0; n < kImages; ++n) EXPECT_EQ(ReadBytes("d" + paths[n]), bodies[n]) << paths[n];
  }
}

}  // namespace
