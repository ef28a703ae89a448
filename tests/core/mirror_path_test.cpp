// Where a downloaded address's file goes: never outside its folder, a name every system keeps, no two files in one.
#include "mirror_path.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  std::string address;
  std::optional<std::string> path;
};

class MirrorPathTable : public testing::TestWithParam<PathCase> {};

TEST_P(MirrorPathTable, GivesTheSafePath) { EXPECT_EQ(MirrorPathOf(GetParam().address), GetParam().path); }

// MirrorNameOf reads the last segment alone: it must give the path's last name all the same.
TEST_P(MirrorPathTable, GivesThePathsLastNameAsTheName) {
  const std::optional<std::string>& path = GetParam().path;
  EXPECT_EQ(MirrorNameOf(GetParam().address), path ? std::optional(path->substr(path->rfind('/') + 1)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, MirrorPathTable,
    testing::Values(
        PathCase{"https://fanblogs.jp/blog/file/image/image-a8d47.jpeg", "blog/file/image/image-a8d47.jpeg"},
        PathCase{"http://fanblogs.jp/blog/file/lol.png", "blog/file/lol.png"},
        PathCase{"https://fanblogs.jp:8080/a.jpg?v=2#top", "a.jpg"},
        PathCase{"//fanblogs.jp/a/b.jpg", "a/b.jpg"},
        PathCase{"/a/b.jpg", "a/b.jpg"},
        // Never above the folder, never absolute.
        PathCase{"https://h/../../etc/passwd", "%2E%2E/%2E%2E/etc/passwd"},
        PathCase{"https://h/a/%2e%2e/%2E%2E/b.jpg", "a/%2E%2E/%2E%2E/b.jpg"},
        PathCase{"https://h//a///./b.jpg", "a/b.jpg"},
        PathCase{"https://h/C:/Windows/x.jpg", "C%3A/Windows/x.jpg"},
        PathCase{"https://h/a%2Fb.jpg", "a%2Fb.jpg"},
        PathCase{"https://h/a%5C..%5Cb.jpg", "a%5C..%5Cb.jpg"},
        PathCase{"https://h/a\\b.jpg", "a%5Cb.jpg"},
        // Escapes decoded where the name is text; left as written where it is not.
        PathCase{"https://h/file/%E6%97%A5%E6%9C%AC.jpg", "file/日本.jpg"},
        PathCase{"https://h/file/日本.jpg", "file/日本.jpg"},
        PathCase{"https://h/file/%E6%97.jpg", "file/%E6%97.jpg"},
        PathCase{"https://h/file/a%20b.jpg", "file/a b.jpg"},
        PathCase{"https://h/file/a%00b.jpg", "file/a%00b.jpg"},
        // What Windows forbids or changes.
        PathCase{"https://h/a:b*c%3F.jpg", "a%3Ab%2Ac%3F.jpg"},
        PathCase{"https://h/f/CON", "f/%43ON"},
        PathCase{"https://h/f/nul.jpg", "f/%6Eul.jpg"},
        PathCase{"https://h/f/Com1.png", "f/%43om1.png"},
        PathCase{"https://h/f/console.png", "f/console.png"},
        PathCase{"https://h/f/COM%C2%B9.png", "f/%43OM¹.png"}, PathCase{"https://h/f/lpt³", "f/%6Cpt³"},
        PathCase{"https://h/f/Lpt².gif", "f/%4Cpt².gif"}, PathCase{"https://h/f/com0.jpg", "f/%63om0.jpg"},
        PathCase{"https://h/f/CONIN$.jpg", "f/%43ONIN$.jpg"}, PathCase{"https://h/f/conout$", "f/%63onout$"},
        PathCase{"https://h/f/con%20.png", "f/%63on .png"}, PathCase{"https://h/f/com10.png", "f/com10.png"},
        PathCase{"https://h/f/com%C2%B4.png", "f/com´.png"}, PathCase{"https://h/f/conin.png", "f/conin.png"},
        // A name of a save's temporary file would be taken for one a killed run left behind.
        PathCase{"https://h/f/a.jpg.tmp-1f-2", "f/a.jpg%2Etmp-1f-2"}, PathCase{"https://h/f/a.tmp-x.jpg", "f/a.tmp-x.jpg"},
        PathCase{"https://h/f/a.jpg.", "f/a.jpg%2E"},
        PathCase{"https://h/f/a.jpg%20", "f/a.jpg%20"},
        PathCase{"https://h/dir./a.jpg", "dir%2E/a.jpg"},
        // No file name at all.
        PathCase{"https://h/", std::nullopt}, PathCase{"https://h", std::nullopt}, PathCase{"https://h/a/", std::nullopt},
        PathCase{"https://h/a.jpg?u=http://x/y", "a.jpg"}));

TEST(MirrorPaths, AddressesThatDifferOnlyInCaseGetTwoFiles) {
  MirrorPaths paths;
  EXPECT_EQ(paths.Claim("https://h/blog/file/A.jpg"), "blog/file/A.jpg");
  EXPECT_EQ(paths.Claim("https://h/blog/file/a.jpg"), "blog/file/a~2.jpg");
  EXPECT_EQ(paths.Claim("https://h/blog/file/a.JPG"), "blog/file/a~3.JPG");
  // The same address again, by either scheme or host case, is the same file.
  EXPECT_EQ(paths.Claim("http://H/blog/file/a.jpg"), "blog/file/a~2.jpg");
  // A folder keeps its first spelling, so a case-folding system gets the same tree as any other.
  EXPECT_EQ(paths.Claim("https://h/BLOG/file/b.jpg"), "blog/file/b.jpg");
  // A name the "~2" form would give is not taken twice.
  EXPECT_EQ(paths.Claim("https://h/x/n~2.jpg"), "x/n~2.jpg");
  EXPECT_EQ(paths.Claim("https://h/x/n.jpg"), "x/n.jpg");
  EXPECT_EQ(paths.Claim("https://h/x/N.jpg"), "x/N~3.jpg");
}

// Longer than a name may be, with the room a save's temporary name needs: cut, marked with a hash of
// the whole name, the extension kept; two long names that begin alike stay two.
TEST(MirrorPathOf, ANameTooLongForAFileSystemIsCutAndMarked) {
  const std::string stem(300, 'a');
  const std::optional<std::string> path = MirrorPathOf("https://h/f/" + stem + ".jpeg");
  ASSERT_TRUE(path);
  ASSERT_TRUE(path->starts_with("f/")) << *path;
  const std::string name = path->substr(2);
  EXPECT_EQ(name.size(), kLongestMirrorName);
  EXPECT_TRUE(name.ends_with(".jpeg")) << name;
  EXPECT_TRUE(name.starts_with(std::string(100, 'a'))) << name;
  EXPECT_NE(MirrorPathOf("https://h/f/" + stem + "b.jpeg"), path);
  EXPECT_EQ(MirrorPathOf("https://h/f/" + stem + ".jpeg"), path) << "the same name every run";
  // A long folder's name too; a cut never splits a character or an escape.
  std::string japanese;
  for (int i = 0; i < 100; ++i) japanese += "日";
  const std::optional<std::string> folder = MirrorPathOf("https://h/" + japanese + "/%3F" + std::string(250, 'x'));
  ASSERT_TRUE(folder);
  const std::size_t slash = folder->find('/');
  EXPECT_LE(slash, kLongestMirrorName);
  EXPECT_EQ(folder->substr(0, 3), "日");
  EXPECT_LE(folder->size() - slash - 1, kLongestMirrorName);
  EXPECT_TRUE(folder->substr(slash + 1).starts_with("%3Fxxx"));
  EXPECT_EQ(MirrorPathOf("https://h/f/" + std::string(kLongestMirrorName, 'c')), "f/" + std::string(kLongestMirrorName, 'c'));
  // Escapes near the cut stay whole.
  for (std::size_t pad = 180; pad < 200; ++pad) {
    const std::optional<std::string> escaped = MirrorPathOf("https://h/" + std::string(pad, 'p') + std::string(40, '?') + ".png");
    ASSERT_TRUE(escaped);
    const std::size_t percent = escaped->rfind('%');
    EXPECT_TRUE(percent == std::string::npos || percent + 2 < escaped->size()) << *escaped;
    EXPECT_EQ(escaped->find('%', escaped->rfind('~')), std::string::npos) << *escaped;
  }
}

TEST(MirrorPaths, AFileAndAFolderOfOneNameAreTwoPlaces) {
  MirrorPaths paths;
  EXPECT_EQ(paths.Claim("https://h/b/x"), "b/x");
  EXPECT_EQ(paths.Claim("https://h/b/x/y.png"), "b/x~2/y.png");
  EXPECT_EQ(paths.Claim("https://h/b/X/z.png"), "b/x~2/z.png") << "the folder keeps its one spelling";
  EXPECT_EQ(paths.Claim("https://h/b/f/y.png"), "b/f/y.png");
  EXPECT_EQ(paths.Claim("https://h/b/F"), "b/F~2");
  EXPECT_EQ(paths.Claim("https://h/b/f.png"), "b/f.png");
  // The manifest's name is no image's, and no folder's either.
  paths.Reserve("hakobinger-images.tsv");
  EXPECT_EQ(paths.Claim("https://h/hakobinger-images.tsv/a.png"), "hakobinger-images.tsv~2/a.png");
}

TEST(MirrorPaths, APathOfAnEarlierRunThatCannotBeTheFileIsNotKept) {
  MirrorPaths paths;
  paths.Reserve("hakobinger-images.tsv");
  EXPECT_FALSE(paths.Keep("https://h/a.png", "hakobinger-images.tsv"));
  EXPECT_FALSE(paths.Keep("https://h/b.png", "Hakobinger-Images.TSV"));
  EXPECT_TRUE(paths.Keep("https://h/x", "x"));
  EXPECT_FALSE(paths.Keep("https://h/x/y.png", "x/y.png"));
  EXPECT_TRUE(paths.Keep("https://h/d/e.png", "d/e.png"));
  EXPECT_FALSE(paths.Keep("https://h/d", "D"));
  EXPECT_FALSE(paths.Keep("https://h/e.png", "x"));
  // Those addresses get paths of their own.
  EXPECT_EQ(paths.Claim("https://h/a.png"), "a.png");
  EXPECT_EQ(paths.Claim("https://h/x/y.png"), "x~2/y.png");
  EXPECT_EQ(paths.Claim("https://h/d"), "d~2");
}

TEST(MirrorPaths, KeepsThePathsOfAnEarlierRunAndTheReservedNames) {
  MirrorPaths paths;
  paths.Reserve("manifest.tsv");
  paths.Keep("https://h/f/a.jpg", "f/a~2.jpg");
  EXPECT_EQ(paths.Claim("https://h/f/a.jpg"), "f/a~2.jpg");
  EXPECT_EQ(paths.Claim("https://h/f/A~2.jpg"), "f/A~2~2.jpg");
  EXPECT_EQ(paths.Claim("https://h/Manifest.tsv"), "Manifest~2.tsv");
}

TEST(MirrorPaths, TheDefaultPortGivesNoSecondFile) {
  MirrorPaths paths;
  EXPECT_EQ(paths.Claim("http://host/blog/file/a.png"), "blog/file/a.png");
  EXPECT_EQ(paths.Claim("http://host:80/blog/file/a.png"), "blog/file/a.png");
  EXPECT_EQ(paths.Claim("https://HOST:443/blog/file/a.png"), "blog/file/a.png");
  EXPECT_EQ(paths.Claim("http://host:8080/blog/file/a.png"), "blog/file/a~2.png");
}

}  // namespace
