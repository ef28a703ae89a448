// ArchivePageList and SplitDroppedPath: where a dropped path is cut, the list order, and whole drops.
#include "archive_page_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/locid.h>
#endif

namespace {

struct SplitCase {
  const char* path;
  const char* folder;
  const char* name;
};

// The dropped-path table, with the Windows separator, the POSIX one, and the characters that
// look like a separator or hold the byte 5C in Shift_JIS but are none.
const std::vector<SplitCase> kSplitCases = {
    {"D:\\pages\\myblog\\archive\\128\\0", "D:\\pages\\myblog\\archive\\", "128\\0"},
    {"D:\\pages\\myblog\\archive\\7\\0", "D:\\pages\\myblog\\archive\\", "7\\0"},
    {"D:\\pages\\myblog\\archive\\128\\index.html", "D:\\pages\\myblog\\archive\\128\\", "index.html"},
    {"D:\\pages\\ab", "D:\\pages\\", "ab"},
    {"D:\\pages\\myblog\\archive\\128", "D:\\pages\\myblog\\archive\\", "128"},
    {"D:\\pages\\myblog\\archive\\7", "D:\\pages\\myblog\\", "archive\\7"},
    {"C:\\0", "", "C:\\0"},
    {"/home/u/dl/fanblogs.jp/blog/archive/128/0", "/home/u/dl/fanblogs.jp/blog/archive/", "128/0"},
    {"/home/u/archive/7/0", "/home/u/archive/", "7/0"},
    {"/home/u/archive/128/index.html", "/home/u/archive/128/", "index.html"},
    {"/home/u/archive/7", "/home/u/", "archive/7"},
    {"D:\\pages/archive\\7/0", "D:\\pages/archive\\", "7/0"},
    {"/0", "", "/0"},
    {"/ab", "/", "ab"},
    {"", "", ""},
    {"a", "", "a"},
    {"ab", "", "ab"},
    // ソ and 表 end in the byte 5C in Shift_JIS; in UTF-8 they are just characters.
    {"D:\\ソ\\12\\0", "D:\\ソ\\", "12\\0"},
    {"/home/表/12/0", "/home/表/", "12/0"},
    // Positions count characters: a one-character name of three bytes is cut one folder higher.
    {"D:\\x\\表", "D:\\", "x\\表"},
    {"/x/表示", "/x/", "表示"},
    {"/表", "", "/表"},
    {"a/表", "", "a/表"},
    // Full-width reverse solidus and the yen sign are no separators.
    {"D:\\pages\\a＼bc", "D:\\pages\\", "a＼bc"},
    {"D:\\pages\\a¥bc", "D:\\pages\\", "a¥bc"},
    {"D:＼pages＼12＼0", "", "D:＼pages＼12＼0"},
};

TEST(SplitDroppedPath, CutsBeforeTheLastComponentOrOneFolderHigher) {
  for (const SplitCase& c : kSplitCases) {
    const DroppedPathParts parts = SplitDroppedPath(c.path);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.folder + parts.name, c.path) << "folder and name give the path again";
  }
}

TEST(SplitDroppedPath, IllFormedUtf8IsKeptWhole) {
  // A stray continuation byte or a cut-off sequence counts as one character, and no byte is lost.
  for (const std::string& path : {std::string("/x/\x80"), std::string("/x/a\xE3\x81"), std::string("/x/\xFF\xFE")}) {
    const DroppedPathParts parts = SplitDroppedPath(path);
    EXPECT_EQ(parts.folder + parts.name, path);
  }
  EXPECT_EQ(SplitDroppedPath("/x/\x80").folder, "/");
}

std::vector<std::string> NamesOf(const ArchivePageList& list) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.NameAt(i));
  return names;
}

// Where the merge looks for each page, in list order.
std::vector<std::string> PagePathsOf(const ArchivePageList& list) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.PagePathAt(i), list.FolderAt(i) + list.NameAt(i));
    paths.push_back(list.PagePathAt(i));
  }
  return paths;
}

ArchivePageList ListOf(const std::vector<std::string>& paths) {
  ArchivePageList list;
  for (const std::string& path : paths) list.AddDroppedPath(path);
  return list;
}

#ifndef _WIN32
// Sets ICU's default locale for one test and puts the previous one back.
class DefaultLocale {
 public:
  explicit DefaultLocale(const char* name) : previous_(icu::Locale::getDefault()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
  }
  ~DefaultLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(previous_, status);
  }

 private:
  icu::Locale previous_;
};
#endif

// Names as the step 6 page shows them: digits one by one, letter case ignored.
void ExpectCollatedOrder() {
  const ArchivePageList list =
      ListOf({"/a/45/0", "/a/Abd/0", "/a/7/0", "/a/表/0", "/a/128/0", "/a/abc/0", "/a/ソ/0", "/a/1000/0", "/a/ABC/0"});
  const std::vector<std::string> names = NamesOf(list);
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"1000/0", "128/0", "45/0", "7/0"}));
  // abc/0 and ABC/0 compare equal: either may come first, but both stand before Abd/0.
  EXPECT_TRUE((names[4] == "abc/0" && names[5] == "ABC/0") || (names[4] == "ABC/0" && names[5] == "abc/0"))
      << names[4] << " " << names[5];
  EXPECT_EQ(std::vector<std::string>(names.begin() + 6, names.end()), (std::vector<std::string>{"Abd/0", "ソ/0", "表/0"}));
}

TEST(ArchivePageList, OrderOfTheEnvironmentsLocale) { ExpectCollatedOrder(); }

// The whole order table with Windows paths: the backslash sorts before the digits and letters.
TEST(ArchivePageList, OrderIsThatOfASortedListBoxWithBackslashes) {
  const ArchivePageList list = ListOf({"D:\\a\\表\\0", "D:\\a\\a\\b", "D:\\a\\128\\0", "D:\\a\\Abd\\0",
                                       "D:\\a\\12\\0", "D:\\a\\ソ\\0", "D:\\a\\1000\\0", "D:\\a\\45\\0",
                                       "D:\\a\\7\\0", "D:\\a\\abc\\0"});
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"1000\\0", "12\\0", "128\\0", "45\\0", "7\\0", "a\\b", "abc\\0",
                                                      "Abd\\0", "ソ\\0", "表\\0"}));
}

#ifdef _WIN32
// A Windows program cannot change its user's locale: the Windows tests run as a Japanese user.
TEST(ArchivePageList, OrderUnderJapanese) {
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
  ASSERT_GT(GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH), 0);
  ASSERT_STREQ(locale, L"ja-JP");
  ExpectCollatedOrder();
}

#else
TEST(ArchivePageList, OrderUnderJapanese) {
  DefaultLocale japanese("ja_JP");
  ExpectCollatedOrder();
}

// The C locale maps to ICU's en_US_POSIX, whose collation orders by code point with case as a
// primary difference ("ABC" before "Abd" before "abc"); the list keeps case ignored there too.
TEST(ArchivePageList, OrderUnderTheCLocaleStillIgnoresCase) {
  DefaultLocale posix("en_US_POSIX");
  ExpectCollatedOrder();
}
#endif

TEST(ArchivePageList, StartsEmpty) {
  const ArchivePageList list;
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.DropFolder(), "");
}

TEST(ArchivePageList, DropFolderComesFromTheLastPathAndNamesStay) {
  ArchivePageList list;
  list.AddDroppedPath("/dl/one/archive/7/0");
  list.AddDroppedPath("/dl/one/archive/128/0");
  EXPECT_EQ(list.DropFolder(), "/dl/one/archive/");
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"128/0", "7/0"}));

  list.AddDroppedPath("/dl/two/archive/3/0");
  EXPECT_EQ(list.DropFolder(), "/dl/two/archive/");
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"128/0", "3/0", "7/0"}));

  list.AddDroppedPath("C:\\0");
  EXPECT_EQ(list.DropFolder(), "");
  EXPECT_EQ(list.Count(), 4u);
}

// Names of an earlier drop keep the folder they came from when a later drop moves DropFolder:
// the list shows the same names, and each stands for the file that was dropped.
TEST(ArchivePageList, EveryNameKeepsTheFolderItWasDroppedFrom) {
  struct Case {
    const char* what;
    std::vector<std::string> drop;
    std::string dropFolder;
    std::vector<std::string> names;
    std::vector<std::string> pagePaths;
  };
  const Case cases[] = {
      {"two downloads of the blog", {"/dl/A/archive/1/0", "/dl/B/archive/2/0"}, "/dl/B/archive/",
       {"1/0", "2/0"}, {"/dl/A/archive/1/0", "/dl/B/archive/2/0"}},
      {"earlier drop below a later DropFolder", {"/dl/archive/5/0", "/dl/archive/5/index.html"}, "/dl/archive/5/",
       {"5/0", "index.html"}, {"/dl/archive/5/0", "/dl/archive/5/index.html"}},
      {"the same name from two folders, in the order of the drop",
       {"/dl/B/archive/12/0", "/dl/A/archive/12/0", "/dl/B/archive/12/0"}, "/dl/B/archive/",
       {"12/0", "12/0", "12/0"}, {"/dl/B/archive/12/0", "/dl/A/archive/12/0", "/dl/B/archive/12/0"}},
      {"back and forth between folders",
       {"C:\\x\\archive\\3\\0", "/dl/archive/2/0", "C:\\x\\archive\\1\\0", "C:\\0"}, "",
       {"1\\0", "2/0", "3\\0", "C:\\0"}, {"C:\\x\\archive\\1\\0", "/dl/archive/2/0", "C:\\x\\archive\\3\\0", "C:\\0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ArchivePageList oneByOne = ListOf(c.drop);
    ArchivePageList whole;
    whole.AddDroppedPaths(c.drop);
    for (const ArchivePageList& list : {std::cref(oneByOne), std::cref(whole)}) {
      EXPECT_EQ(list.DropFolder(), c.dropFolder);
      EXPECT_EQ(NamesOf(list), c.names);
      EXPECT_EQ(PagePathsOf(list), c.pagePaths);
    }
  }
}

TEST(ArchivePageList, TheSameFileTwiceIsListedTwice) {
  const ArchivePageList list = ListOf({"/a/12/0", "/a/12/0"});
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"12/0", "12/0"}));
}

std::vector<std::string> MixedDrop(std::size_t count, unsigned seed, const std::string& archive = "/dl/archive/") {
  std::vector<std::string> paths;
  unsigned state = seed;
  const std::vector<std::string> stems = {"abc", "ABC", "Abd", "ソ", "表", "x"};
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    const unsigned pick = (state >> 16) % 100;
    std::string name = pick < 60 ? std::to_string(pick * 37 % 1500) : stems[pick % stems.size()];
    paths.push_back(archive + name + (pick % 3 == 0 ? "/index.html" : "/0"));
  }
  return paths;
}

TEST(ArchivePageList, AWholeDropEqualsAddingOneByOne) {
  const std::vector<std::string> first = MixedDrop(300, 1);
  const std::vector<std::string> second = MixedDrop(500, 2, "/dl/second download/archive/");
  ArchivePageList oneByOne = ListOf(first);
  for (const std::string& path : second) oneByOne.AddDroppedPath(path);

  ArchivePageList whole;
  whole.AddDroppedPaths(first);
  whole.AddDroppedPaths(second);

  EXPECT_EQ(NamesOf(whole), NamesOf(oneByOne));
  EXPECT_EQ(PagePathsOf(whole), PagePathsOf(oneByOne));
  // Every dropped path stands for one page, and no other path does.
  std::vector<std::string> dropped = first;
  dropped.insert(dropped.end(), second.begin(), second.end());
  std::vector<std::string> pagePaths = PagePathsOf(whole);
  std::sort(dropped.begin(), dropped.end());
  std::sort(pagePaths.begin(), pagePaths.end());
  EXPECT_EQ(pagePaths, dropped);
  EXPECT_EQ(whole.DropFolder(), oneByOne.DropFolder());
  EXPECT_EQ(whole.DropFolder(), SplitDroppedPath(second.back()).folder);
}

TEST(ArchivePageList, AnEmptyDropChangesNothing) {
  ArchivePageList list = ListOf({"/a/12/0"});
  list.AddDroppedPaths({});
  EXPECT_EQ(list.DropFolder(), "/a/");
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"12/0"}));
}

// Beyond 32,767 names the list goes on: stopping or wrapping there would lose pages unseen.
TEST(ArchivePageList, HoldsMoreThan32767Names) {
  std::vector<std::string> paths;
  for (int i = 0; i < 40000; ++i) paths.push_back("/dl/archive/" + std::to_string(i) + "/0");
  ArchivePageList list;
  list.AddDroppedPaths(paths);
  list.AddDroppedPath("/dl/archive/39999/0");
  ASSERT_EQ(list.Count(), 40001u);
  std::vector<std::string> names = NamesOf(list);
  EXPECT_EQ(names.front(), "0/0");
  EXPECT_EQ(names.back(), "9999/0");
  EXPECT_EQ(std::count(names.begin(), names.end(), "39999/0"), 2);
}

}  // namespace

// The Delete key on the step 6 list: the chosen names go, the others stay in order with their folders.
TEST(ArchivePageList, RemovesTheNamesAtPositions) {
  struct Case {
    const char* what;
    std::vector<std::size_t> positions;
    std::vector<std::string> pagePaths;
  };
  const Case cases[] = {
      {"the first", {0}, {"/dl/A/archive/128/0", "/dl/B/archive/3/0", "/dl/A/archive/7/0"}},
      {"the last, which was added first", {3}, {"/dl/A/archive/1000/0", "/dl/A/archive/128/0", "/dl/B/archive/3/0"}},
      {"several, out of order and twice", {2, 0, 2}, {"/dl/A/archive/128/0", "/dl/A/archive/7/0"}},
      {"all", {0, 1, 2, 3}, {}},
      {"none", {}, {"/dl/A/archive/1000/0", "/dl/A/archive/128/0", "/dl/B/archive/3/0", "/dl/A/archive/7/0"}},
      {"past the end", {4, 99}, {"/dl/A/archive/1000/0", "/dl/A/archive/128/0", "/dl/B/archive/3/0", "/dl/A/archive/7/0"}},
  };
  for (const Case& c : cases) {
    ArchivePageList list = ListOf({"/dl/A/archive/7/0", "/dl/A/archive/128/0", "/dl/A/archive/1000/0", "/dl/B/archive/3/0"});
    list.RemoveAt(c.positions);
    EXPECT_EQ(PagePathsOf(list), c.pagePaths) << c.what;
    EXPECT_EQ(list.DropFolder(), "/dl/B/archive/") << c.what << ": DropFolder stays";
  }
}

TEST(ArchivePageList, AfterARemovalNewNamesGoToTheirPlace) {
  ArchivePageList list = ListOf({"/a/12/0", "/a/5/0", "/a/7/0"});
  const std::size_t middle[] = {1};
  list.RemoveAt(middle);
  list.AddDroppedPath("/b/6/0");
  list.AddDroppedPath("/a/5/0");
  EXPECT_EQ(PagePathsOf(list), (std::vector<std::string>{"/a/12/0", "/a/5/0", "/b/6/0", "/a/7/0"}));
  EXPECT_EQ(list.DropFolder(), "/a/");
  const std::size_t everything[] = {0, 1, 2, 3};
  list.RemoveAt(everything);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.DropFolder(), "/a/");
}
