// The export's image rewrite on several lanes writes what one lane writes: the same bytes, counts, and addresses left on the source in the same order.
#include "image_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export_line_pass.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const ServiceAddress kSource = *ParseServiceAddress("https://fanblogs.jp");

struct TextSink final : ExportSink {
  bool Text(std::string_view text, std::span<const EntryEnd>, std::uint64_t) override {
    all += text;
    return true;
  }
  std::string all;
};

struct Rewritten {
  std::string text;
  std::uint64_t replaced = 0, articleLinks = 0;
  std::vector<std::string> left;
};

// The merged file through the export's line pass, with small blocks so that it makes many batches.
Rewritten Export(ImageRewriteSetup& setup, std::size_t lanes) {
  ImageBaseRewrite& rewrite = *setup.rewrite;
  const LineRewrite lineRewrite =
      lanes == 1 ? LineRewrite([&rewrite](std::string_view line, std::string& out) { return rewrite(line, out); })
                 : rewrite.Lanes(lanes);
  EXPECT_EQ(lineRewrite.laneCount(), lanes);
  InputFile in;
  EXPECT_TRUE(in.Open(fs::path("merged.txt")));
  TextSink sink;
  EXPECT_EQ(RunExportLinePass(in, nullptr, "\r\n", lineRewrite, sink, 256).outcome, LinePassResult::Done);
  return {sink.all, rewrite.replaced(), rewrite.articleLinks(), rewrite.leftOnSource()};
}

// Lines that name images from a pool in a scattered order, so that an address first met in one
// batch comes again in batches of other lanes, under several spellings of the same address.
class RewriteLanes : public testing::Test {
 protected:
  RewriteLanes() {
    std::string merged, map;
    std::uint32_t random = 12345;
    const auto next = [&random](std::uint32_t below) {
      random = random * 1103515245u + 12345u;
      return (random >> 8) % below;
    };
    for (int line = 0; line < 4000; ++line) {
      const std::uint32_t image = next(600);
      const std::string path = "/b/file/" + std::string(image % 5 ? "" : "image/") + std::to_string(image) + ".jpg";
      switch (next(4)) {
        case 0: merged += "<img src=\"" + path + "\">"; break;
        case 1: merged += "<a href=\"https://fanblogs.jp" + path + "\"><img src=\"http://FANBLOGS.jp" + path + "\"></a>"; break;
        case 2: merged += "text <a href=\"/b/archive/" + std::to_string(image) + "/0\">more</a>"; break;
        default: merged += "plain text " + std::to_string(line);
      }
      merged += "\r\n";
    }
    WriteBytes("merged.txt", merged);
    // Every third image by its address, every seventh by its name, every eleventh left by an empty line.
    for (int image = 0; image < 600; ++image) {
      const std::string name = std::to_string(image) + ".jpg";
      const std::string path = "https://fanblogs.jp/b/file/" + std::string(image % 5 ? "" : "image/") + name;
      if (image % 11 == 0) map += path + "\t\n";
      else if (image % 3 == 0) map += path + "\thttps://cdn.example/u/" + std::to_string(image * 7919) + ".jpg\n";
      else if (image % 7 == 0) map += name + "\thttps://cdn.example/n/" + name + "\n";
    }
    WriteBytes("map.tsv", map);
  }

  ScratchDirectory scratch_;
};

TEST_F(RewriteLanes, SeveralLanesWriteWhatOneLaneWrites) {
  ImageRewriteSetup one = PrepareImageRewrite({kSource, std::nullopt, std::nullopt, fs::path("map.tsv")});
  ASSERT_TRUE(one.ready) << one.english;
  const Rewritten expected = Export(one, 1);
  ASSERT_GT(expected.replaced, 500u);
  ASSERT_GT(expected.articleLinks, 500u);
  ASSERT_GT(expected.left.size(), 300u);
  for (const std::size_t lanes : {2, 3, 5}) {
    SCOPED_TRACE(std::to_string(lanes) + " lanes");
    ImageRewriteSetup several = PrepareImageRewrite({kSource, std::nullopt, std::nullopt, fs::path("map.tsv")});
    ASSERT_TRUE(several.ready) << several.english;
    const Rewritten got = Export(several, lanes);
    EXPECT_EQ(got.replaced, expected.replaced);
    EXPECT_EQ(got.articleLinks, expected.articleLinks);
    EXPECT_EQ(got.left, expected.left);
    EXPECT_TRUE(got.text == expected.text) << "the exported bytes differ";
  }
}

// With a base and neither folder nor table, each new address's mirrored path is claimed in the
// order met: one lane, however many are asked for.
TEST_F(RewriteLanes, MirroredPathsKeepOneLane) {
  ImageBaseRewrite mirrored(kSource, "https://img.example/u");
  EXPECT_EQ(mirrored.Lanes(4).laneCount(), 1u);
  ImageMap map;
  ASSERT_TRUE(map.Read(fs::path("map.tsv")).read);
  mirrored.UseMap(map);
  EXPECT_EQ(mirrored.Lanes(4).laneCount(), 1u);
  ImageBaseRewrite table(kSource, "");
  table.UseMap(map);
  EXPECT_EQ(table.Lanes(4).laneCount(), 4u);
}

}  // namespace
