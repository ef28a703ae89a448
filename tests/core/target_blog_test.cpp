// TargetBlog: the destination table and the number taken from the option group.
#include "target_blog.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

struct RowCase {
  TargetBlog target;
  std::string_view caption;
  std::string_view charsetName;
  ExportCharset charset;
  std::string_view terminator;
};

TEST(TargetBlog, TableOfDestinations) {
  const RowCase rows[] = {
      {1, "FC2ブログ", "UTF-8", ExportCharset::Utf8, "\n"},
      {2, "忍者ブログ", "Shift_JIS", ExportCharset::ShiftJis, "\r\n"},
      {3, "seesaaブログ", "Shift_JIS", ExportCharset::ShiftJis, "\r\n"},
      {4, "その他ブログ", "Shift_JIS", ExportCharset::ShiftJis, "\r\n"},
  };
  for (const RowCase& row : rows) {
    const TargetBlogInfo* info = TargetBlogInfoFor(row.target);
    ASSERT_NE(info, nullptr) << row.target;
    EXPECT_EQ(info->caption, row.caption) << row.target;
    EXPECT_EQ(info->charsetName, row.charsetName) << row.target;
    EXPECT_EQ(info->charset, row.charset) << row.target;
    EXPECT_EQ(info->terminator, row.terminator) << row.target;
  }
}

TEST(TargetBlog, NoRowForNoneChosenOrNumbersOutsideTheGroup) {
  for (TargetBlog target : {TargetBlog{0}, TargetBlog{-1}, TargetBlog{5}, TargetBlog{32767}, TargetBlog{-32768}})
    EXPECT_EQ(TargetBlogInfoFor(target), nullptr) << target;
}

struct OptionsCase {
  std::vector<bool> selected;  // Option1(0) to Option1(n - 1)
  TargetBlog expected;
};

TEST(TargetBlog, FromOptionsIsTheSelectedIndexPlusOne) {
  const std::vector<OptionsCase> cases = {
      {{false, false, false, false}, 0},
      {{true, false, false, false}, 1},
      {{false, true, false, false}, 2},
      {{false, false, true, false}, 3},
      {{false, false, false, true}, 4},
      {{}, 0},
      // Index order, the last selected one wins: what the group gives if two were ever selected.
      {{true, false, true, false}, 3},
  };
  for (const OptionsCase& c : cases) {
    std::array<bool, 8> buffer{};
    std::copy(c.selected.begin(), c.selected.end(), buffer.begin());
    EXPECT_EQ(TargetBlogFromOptions(std::span<const bool>(buffer.data(), c.selected.size())), c.expected);
  }
}

}  // namespace
