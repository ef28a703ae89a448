// The export's image addresses with a flat download folder: a base or one uploaded image's address, a table of new addresses, every form of address.
#include "image_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_io.h"
#include "image_base_choice.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Takes an export's image addresses from the source service to where the images were uploaded,
// using the record of a flat download folder. The fixture saves such a folder; PrepareImageRewrite
// reads it with a base, a table or both, and gives a rewriter if all of them can be used. The
// tests then feed it single lines, or run a whole export. The last test writes its own records, to
// see which service they were made against.
const ServiceAddress kSource = *ParseServiceAddress("https://fanblogs.jp");
// The folder's name as UTF-8 everywhere: a narrow path literal would be the system's code page on Windows.
const fs::path kFolder = PathFromUtf8("画像");

// A flat folder as images --download --flat leaves it: the names, the record.
class FlatFolder : public testing::Test {
 protected:
  // Members are built before this body runs, so scratch_ is in place when the relative folder is
  // created. The record is saved last, once it holds the images and the layout, because the
  // rewriter reads it from disk.
  FlatFolder() {
    fs::create_directory(kFolder);
    Save("https://fanblogs.jp/b/file/a.jpg", "a.jpg", "AAAA");
    Save("https://fanblogs.jp/b/file/image/a.jpg", "a-2.jpg", "BBBBB");
    Save("https://fanblogs.jp/b/file/undefined/%E6%97%A5%E6%9C%AC%20x.png", "日本 x.png", "CC");
    Save("https://fanblogs.jp/b/file/3f2a.jpeg", "3f2a.jpeg", "DDD");
    Save("https://fanblogs.jp/b/file/copy.jpg", "a.jpg", "AAAA");  // the same bytes: one file
    // Has an address but no path and no saved state, as an image that could not be fetched.
    ImageRecord failed;
    failed.address = "https://fanblogs.jp/b/file/failed.jpg";
    manifest_.Put(failed);
    manifest_.SetLayout(ImageLayout::Flat);
    std::string reason;
    EXPECT_TRUE(manifest_.Save(kFolder, reason)) << reason;
  }
  // Keeps the file and its record in step: the size is that of the bytes written, and the path is
  // relative to the folder. The folder's name is spelled out here and must match kFolder.
  void Save(const std::string& address, const std::string& name, const std::string& bytes) {
    WriteBytes("画像/" + name, bytes);
    ImageRecord record;
    record.address = address;
    record.path = name;
    record.state = ImageState::Saved;
    record.size = bytes.size();
    manifest_.Put(record);
  }

  ScratchDirectory scratch_;
  ImageManifest manifest_;
};

struct FormCase {
  std::string line;     // of the merged file (ASCII here, so code page 932 as it stands)
  std::string written;  // with the base https://img.example/u
};

// The test library finds this by the type of its argument and shows the line in failure messages
// instead of the raw bytes of the object. It has to stay in the namespace of FormCase for that.
void PrintTo(const FormCase& row, std::ostream* out) { *out << row.line; }

class FlatForms : public FlatFolder, public testing::WithParamInterface<FormCase> {};

TEST_P(FlatForms, EachAddressBecomesTheBaseAndItsFileName) {
  for (const std::string& given : {std::string("https://img.example/u/"), std::string("https://img.example/u/a-2.jpg")}) {
    ImageRewriteSetup setup = PrepareImageRewrite({kSource, given, kFolder, std::nullopt});
    ASSERT_TRUE(setup.ready) << setup.english;
    EXPECT_EQ(setup.base, "https://img.example/u");
    EXPECT_EQ(setup.sampleName, given.ends_with(".jpg") ? "a-2.jpg" : "") << given;
    // Starts as the line itself, because the rewriter's answer is not looked at here: a line with
    // nothing to change is then compared with itself.
    std::string written = GetParam().line;
    (*setup.rewrite)(GetParam().line, written);
    EXPECT_EQ(written, GetParam().written) << given;
  }
}

// The quotes around an address, or their absence, stay as they were. The new name comes from the
// record and not from the old address: image/a.jpg becomes a-2.jpg, copy.jpg becomes a.jpg, and
// the decoded Japanese name is encoded again. An address with no saved file, or on another host,
// stays whole.
INSTANTIATE_TEST_SUITE_P(
    Forms, FlatForms,
    testing::Values(
        FormCase{R"(<img src="https://fanblogs.jp/b/file/a.jpg">)", R"(<img src="https://img.example/u/a.jpg">)"},
        FormCase{R"(<img src='http://FANBLOGS.jp/b/file/image/a.jpg'>)", R"(<img src='https://img.example/u/a-2.jpg'>)"},
        FormCase{R"(<img src=/b/file/image/a.jpg alt=x>)", R"(<img src=https://img.example/u/a-2.jpg alt=x>)"},
        FormCase{R"(<img src="//fanblogs.jp/b/file/3f2a.jpeg">)", R"(<img src="https://img.example/u/3f2a.jpeg">)"},
        // A query may name another file: not the one downloaded without it.
        FormCase{R"(<img src="//fanblogs.jp/b/file/3f2a.jpeg?w=1">)", R"(<img src="//fanblogs.jp/b/file/3f2a.jpeg?w=1">)"},
        FormCase{R"(<img srcset="/b/file/a.jpg 1x, https://fanblogs.jp/b/file/image/a.jpg 2x">)",
                 R"(<img srcset="https://img.example/u/a.jpg 1x, https://img.example/u/a-2.jpg 2x">)"},
        FormCase{R"(<a href="https://fanblogs.jp/b/file/undefined/%E6%97%A5%E6%9C%AC%20x.png">x</a>)",
                 R"(<a href="https://img.example/u/%E6%97%A5%E6%9C%AC%20x.png">x</a>)"},
        FormCase{R"(<img src="https://fanblogs.jp/b/file/copy.jpg">)", R"(<img src="https://img.example/u/a.jpg">)"},
        FormCase{R"(<img src="https://fanblogs.jp/b/file/failed.jpg">)", R"(<img src="https://fanblogs.jp/b/file/failed.jpg">)"},
        FormCase{R"(<img src="https://fanblogs.jp/b/file/never.jpg">)", R"(<img src="https://fanblogs.jp/b/file/never.jpg">)"},
        FormCase{R"(<img src="https://other.example/b/file/a.jpg">)", R"(<img src="https://other.example/b/file/a.jpg">)"}));

struct ChoiceCase {
  const char* given;
  const char* base;    // "" for none
  const char* sample;
};

TEST_F(FlatFolder, TheBaseIsWhatPrecedesTheNameOfAFileOfTheFolder) {
  // The last segment is compared, decoded and without query or fragment, with the names of saved
  // files. For a-2.jpg it matches and is cut off with its slash. In a.jpg/x the name is not last,
  // and failed.jpg was never saved, so both addresses stay whole as the base. One without a scheme
  // or with a bare space gives no base.
  const std::vector<ChoiceCase> cases = {
      {"https://blog-imgs-61.fc2.com/m/y/b/myblog/a-2.jpg", "https://blog-imgs-61.fc2.com/m/y/b/myblog", "a-2.jpg"},
      {"https://file.myblog.blog.shinobi.jp/3f2a.jpeg", "https://file.myblog.blog.shinobi.jp", "3f2a.jpeg"},
      {"https://myblog.up.seesaa.net/image/%E6%97%A5%E6%9C%AC%20x.png", "https://myblog.up.seesaa.net/image", "日本 x.png"},
      {"https://img.example/u/a.jpg?width=100#top", "https://img.example/u", "a.jpg"},
      {"https://img.example/u/", "https://img.example/u", ""},
      {"https://img.example/u/other.jpg", "https://img.example/u/other.jpg", ""},  // no file of the folder: the base itself
      {"https://img.example/u/failed.jpg", "https://img.example/u/failed.jpg", ""},
      {"https://img.example/a.jpg/x", "https://img.example/a.jpg/x", ""},
      {"img.example/u/a.jpg", "", ""},
      {"https://img.example/u/a b.jpg", "", ""},
  };
  for (const ChoiceCase& row : cases) {
    const ImageBaseChoice choice = ChooseImageBase(row.given, &manifest_);
    EXPECT_EQ(choice.base.value_or(""), row.base) << row.given;
    EXPECT_EQ(choice.sampleName, row.sample) << row.given;
  }
}

TEST_F(FlatFolder, ATableComesFirstAndItsEmptyLineLeavesTheImage) {
  // The left column may hold a file name or a full address. The second line names its image but
  // gives nothing new, which is a choice to leave it and not the same as having no line.
  WriteBytes("map.tsv",
             "a.jpg\thttps://cdn.example/x/9e1f.jpg\n"
             "https://fanblogs.jp/b/file/image/a.jpg\t\n"
             "日本 x.png\thttps://cdn.example/x/日本.png\n");
  ImageRewriteSetup setup = PrepareImageRewrite({kSource, std::nullopt, kFolder, fs::path("map.tsv")});
  ASSERT_TRUE(setup.ready) << setup.english;
  const std::string line =
      R"(<img src="/b/file/a.jpg"><img src="/b/file/image/a.jpg"><img src="/b/file/undefined/%E6%97%A5%E6%9C%AC%20x.png"><img src="/b/file/3f2a.jpeg">)";
  std::string written;
  ASSERT_TRUE((*setup.rewrite)(line, written));
  EXPECT_EQ(written, R"(<img src="https://cdn.example/x/9e1f.jpg"><img src="/b/file/image/a.jpg">)"
                     R"(<img src="https://cdn.example/x/%E6%97%A5%E6%9C%AC.png"><img src="/b/file/3f2a.jpeg">)");
  // Both kinds of image left behind are listed, the one with the empty line and the one the table
  // does not name. They appear as absolute addresses in the order met, though the line had them
  // root-relative.
  EXPECT_EQ(setup.rewrite->leftOnSource(),
            (std::vector<std::string>{"https://fanblogs.jp/b/file/image/a.jpg", "https://fanblogs.jp/b/file/3f2a.jpeg"}));

  // With a base as well, what the table does not name goes there; its empty line still leaves its image.
  ImageRewriteSetup both = PrepareImageRewrite({kSource, "https://img.example/u", kFolder, fs::path("map.tsv")});
  ASSERT_TRUE(both.ready);
  ASSERT_TRUE((*both.rewrite)(line, written));
  // The table has no line for 3f2a.jpeg, so the base applies to it.
  EXPECT_NE(written.find(R"(<img src="https://img.example/u/3f2a.jpeg">)"), std::string::npos) << written;
  EXPECT_NE(written.find(R"(<img src="/b/file/image/a.jpg">)"), std::string::npos) << written;
}

TEST_F(FlatFolder, WhatCannotBeUsedIsSaidBeforeAnythingIsWritten) {
  // The first line is good, but one bad line is enough to refuse the whole table.
  WriteBytes("bad.tsv", "a.jpg\thttps://cdn.example/a.jpg\nno separator\n");
  const ImageRewriteSetup bad = PrepareImageRewrite({kSource, std::nullopt, kFolder, fs::path("bad.tsv")});
  EXPECT_FALSE(bad.ready);
  // There is no rewriter to call after a refusal, so ready has to be tested before rewrite is
  // dereferenced.
  EXPECT_FALSE(bad.rewrite.has_value());
  EXPECT_EQ(bad.badLines, std::vector<std::string>{"line 2: no tab between the old and the new address"});
  const ImageRewriteSetup missing = PrepareImageRewrite({kSource, std::nullopt, kFolder, fs::path("none.tsv")});
  EXPECT_FALSE(missing.ready);
  EXPECT_NE(missing.english.find("none.tsv"), std::string::npos) << missing.english;
  // The base itself is fine here; without the folder's record there are no file names to put after
  // it.
  const ImageRewriteSetup noFolder = PrepareImageRewrite({kSource, "https://img.example/u", PathFromUtf8("なし"), std::nullopt});
  EXPECT_FALSE(noFolder.ready);
  EXPECT_NE(noFolder.english.find("hakobinger-images.tsv"), std::string::npos) << noFolder.english;
  const ImageRewriteSetup noAddress = PrepareImageRewrite({kSource, "not an address", kFolder, std::nullopt});
  EXPECT_TRUE(noAddress.badImageBase);
}

TEST_F(FlatFolder, TheWholeExportWithOneUploadedImagesAddress) {
  WriteBytes("パイルダーオン.txt",
             "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n"
             "<img src=\"/b/file/a.jpg\"><img src=\"/b/file/failed.jpg\">\r\n-----\r\n--------\r\n");
  // The address given is that of a-2.jpg, yet the line in the file shows a.jpg: the sample yields
  // the base alone, and the name comes from the record.
  const UploadedImagesExport done = ExportWithUploadedImages(1, WorkingFolder::Current(),
                                                             "https://blog-imgs-61.fc2.com/m/y/b/myblog/a-2.jpg",
                                                             kFolder, kSource);
  ASSERT_TRUE(done.setup.ready) << done.setup.english;
  ASSERT_TRUE(done.result.has_value());
  EXPECT_EQ(done.result->outcome, ExportOutcome::Exported) << done.result->reason;
  EXPECT_EQ(done.setup.sampleName, "a-2.jpg");
  // The saved image is counted here, and the failed one is reported as left on the source.
  EXPECT_EQ(done.replaced, 1u);
  EXPECT_EQ(done.leftOnSource, std::vector<std::string>{"https://fanblogs.jp/b/file/failed.jpg"});
  EXPECT_NE(ReadBytes("divorez_uvodez.txt").find(R"(<img src="https://blog-imgs-61.fc2.com/m/y/b/myblog/a.jpg">)"),
            std::string::npos);
  const UploadedImagesExport refused =
      ExportWithUploadedImages(1, WorkingFolder::Current(), "no address", kFolder, kSource);
  EXPECT_FALSE(refused.setup.ready);
  // An empty result means that the export did not start, as opposed to one that ran and failed.
  EXPECT_FALSE(refused.result.has_value());
}

// A record made against another --base names that service as written, for the export to say which to use.
TEST(RecordedService, IsTheFirstSavedImagesWhenNoSavedImageIsOnTheSource) {
  struct { const char* address; std::optional<std::string> service; } cases[] = {
      {"https://fanblogs.jp/b/file/a.jpg", std::nullopt},
      {"http://FanBlogs.jp:80/b/file/a.jpg", std::nullopt},
      {"http://127.0.0.1:8080/b/file/a.jpg", "http://127.0.0.1:8080"},
      {"HTTP://Mirror.Example:80/a.jpg", "HTTP://Mirror.Example:80"},
      {"http://[::1]:8080?x=/a.jpg", "http://[::1]:8080"},
      {"http://mirror.example\\b\\a.jpg", "http://mirror.example"},  // the host its key was taken of
  };
  ScratchDirectory scratch;
  fs::create_directory(kFolder);
  // Each round saves a new record over the last one in the same folder, so the rounds do not
  // affect each other.
  for (const auto& c : cases) {
    ImageManifest manifest;
    ImageRecord failed;  // on the source, but not saved: no sign of the service
    failed.address = "https://fanblogs.jp/b/file/failed.jpg";
    manifest.Put(failed);
    ImageRecord saved;
    saved.address = c.address;
    saved.path = "a.jpg";
    saved.state = ImageState::Saved;
    manifest.Put(saved);
    std::string reason;
    ASSERT_TRUE(manifest.Save(kFolder, reason)) << reason;
    ImageBaseRewrite rewrite(kSource, "https://img.example/u");
    // The folder has to be read first, since the answer below comes from its record.
    ASSERT_TRUE(rewrite.UseFolder(kFolder, reason)) << reason;
    EXPECT_EQ(rewrite.RecordedOtherService(), c.service) << c.address;
  }
}

}  // namespace
