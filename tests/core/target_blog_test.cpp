// TargetBlog: the destination table read row by row, and the number taken from the option group.
#include "target_blog.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the rest of the program relies on of every row, whatever its destination.
TEST(TargetBlog, EveryRowIsCompleteAndFoundByItsNumber) {
  std::set<std::string_view> captions;
  std::set<std::string_view> words;
  TargetBlog expectedNumber = 1;
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    SCOPED_TRACE(std::string(row.caption));
    EXPECT_EQ(row.target, expectedNumber++);
    EXPECT_EQ(TargetBlogInfoFor(row.target), &row);
    EXPECT_FALSE(row.caption.empty());
    EXPECT_TRUE(captions.insert(row.caption).second) << "caption twice";
    // The command line matches TARGET without regard to case, and numbers stand for themselves.
    EXPECT_TRUE(words.insert(row.word).second) << "word twice";
    EXPECT_FALSE(row.word.empty());
    EXPECT_EQ(row.word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string_view::npos) << row.word;
    EXPECT_NE(row.word.find_first_not_of("0123456789"), std::string_view::npos) << "a number stands for a row";
    EXPECT_TRUE(row.terminator == "\n" || row.terminator == "\r\n") << "no terminator the export knows";
    EXPECT_FALSE(row.notes.empty());
    for (std::string_view line : row.notes) EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << line;
  }
  EXPECT_EQ(TargetBlogRows().size(), TargetBlogCount);
}

TEST(TargetBlog, NoRowForNoneChosenOrNumbersOutsideTheGroup) {
  const auto pastTheLast = static_cast<TargetBlog>(TargetBlogCount + 1);
  for (TargetBlog target : {TargetBlog{0}, TargetBlog{-1}, pastTheLast, TargetBlog{32767}, TargetBlog{-32768}})
    EXPECT_EQ(TargetBlogInfoFor(target), nullptr) << target;
}

struct OptionsCase {
  std::vector<bool> selected;  // Option1(0) to Option1(n - 1)
  TargetBlog expected;
};

TEST(TargetBlog, FromOptionsIsTheSelectedIndexPlusOne) {
  std::vector<OptionsCase> cases = {
      {std::vector<bool>(TargetBlogCount, false), 0},
      {{}, 0},
      // Index order, the last selected one wins: what the group gives if two were ever selected.
      {{true, false, true, false}, 3},
  };
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    std::vector<bool> selected(TargetBlogCount, false);
    selected[static_cast<std::size_t>(row.target - 1)] = true;
    cases.push_back({selected, row.target});
  }
  for (const OptionsCase& c : cases) {
    std::array<bool, 16> buffer{};
    std::copy(c.selected.begin(), c.selected.end(), buffer.begin());
    EXPECT_EQ(TargetBlogFromOptions(std::span<const bool>(buffer.data(), c.selected.size())), c.expected);
  }
}

}  // namespace
