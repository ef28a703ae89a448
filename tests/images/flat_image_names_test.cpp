// FlatImageNames: every address's file name in one folder, the collisions numbered, each name kept once given.
#include "flat_image_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how image addresses are given file names that do not collide in a single folder. A row
// lists addresses in the order they are claimed and the names expected for them, since each claim
// depends on the names taken before it. A last test starts from a name kept from an earlier run.
struct NamesCase {
  const char* what;
  std::vector<std::string> addresses;
  std::vector<std::string> names;  // "" for none
};

class FlatNames : public testing::TestWithParam<NamesCase> {};

TEST_P(FlatNames, EachAddressGetsItsNameOrTheNextFreeNumber) {
  FlatImageNames names;
  // Must come before the claims, or an image of that name would get it unnumbered.
  names.Reserve("hakobinger-images.tsv");
  std::vector<std::string> got;
  for (const std::string& address : GetParam().addresses) got.push_back(names.Claim(address).value_or(""));
  EXPECT_EQ(got, GetParam().names);
}

const NamesCase kNamesCases[] = {
    {"subfolders meet", {"https://fanblogs.jp/b/file/a.jpg", "https://fanblogs.jp/b/file/image/a.jpg",
                         "https://fanblogs.jp/b/file/undefined/a.jpg"}, {"a.jpg", "a-2.jpg", "a-3.jpg"}},
    {"case folds", {"https://fanblogs.jp/b/file/Photo.JPG", "https://fanblogs.jp/b/file/image/photo.jpg"},
     {"Photo.JPG", "photo-2.jpg"}},
    {"a number already taken by a real name", {"https://fanblogs.jp/b/file/a-2.jpg", "https://fanblogs.jp/b/file/a.jpg",
                                                "https://fanblogs.jp/b/file/image/a.jpg"}, {"a-2.jpg", "a.jpg", "a-3.jpg"}},
    {"one address twice, and by the other scheme and host case",
     {"https://fanblogs.jp/b/file/a.jpg", "http://FANBLOGS.jp/b/file/a.jpg"}, {"a.jpg", "a.jpg"}},
    {"no extension", {"https://fanblogs.jp/b/file/x", "https://fanblogs.jp/b/image/x"}, {"x", "x-2"}},
    {"a dot first", {"https://fanblogs.jp/b/.png", "https://fanblogs.jp/c/.png"}, {".png", ".png-2"}},
    {"decoded where it decodes", {"https://fanblogs.jp/b/file/%E6%97%A5%E6%9C%AC.jpg", "https://fanblogs.jp/b/%E6%97%A5%E6%9C%AC.jpg"},
     {"日本.jpg", "日本-2.jpg"}},
    {"hex names stay", {"https://fanblogs.jp/b/file/3f2a9c0d1e.jpeg?w=100"}, {"3f2a9c0d1e.jpeg"}},
    {"unsafe characters escaped", {"https://fanblogs.jp/b/file/a%3Fb.jpg", "https://fanblogs.jp/b/file/con.jpg"},
     {"a%3Fb.jpg", "%63on.jpg"}},
    {"the folder's own record is no image's", {"https://fanblogs.jp/b/hakobinger-images.tsv"}, {"hakobinger-images-2.tsv"}},
    {"no file name", {"https://fanblogs.jp/b/file/", "https://fanblogs.jp"}, {"", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FlatNames, testing::ValuesIn(kNamesCases),
                         [](const testing::TestParamInfo<NamesCase>& info) {
                           std::string name;
                           // A test name may hold letters, digits and underscores, so "case folds"
                           // becomes case_folds. Two rows must not end up with the same name. The
                           // cast is needed because isalnum is undefined for negative values.
                           for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(FlatNamesKept, ANameFromAnEarlierRunStaysAndIsTaken) {
  FlatImageNames names;
  names.Keep("https://fanblogs.jp/b/file/image/a.jpg", "a.jpg");
  // The kept name belongs to the other address, so this one is numbered although it claims first.
  EXPECT_EQ(names.Claim("https://fanblogs.jp/b/file/a.jpg"), "a-2.jpg");
  EXPECT_EQ(names.Claim("https://fanblogs.jp/b/file/image/a.jpg"), "a.jpg");
}

}  // namespace
