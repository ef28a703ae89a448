// TargetBlog: the destination table, the one place that knows each destination's character set and terminator.
#include "target_blog.h"

namespace {
// Row n - 1 belongs to TargetBlog n, which is the option button with index n - 1.
constexpr TargetBlogInfo kTargets[] = {
    {"FC2ブログ", "UTF-8", ExportCharset::Utf8, "\n"},
    {"忍者ブログ", "Shift_JIS", ExportCharset::ShiftJis, "\r\n"},
    {"seesaaブログ", "Shift_JIS", ExportCharset::ShiftJis, "\r\n"},
    {"その他ブログ", "Shift_JIS", ExportCharset::ShiftJis, "\r\n"},
};
constexpr TargetBlog kTargetCount = static_cast<TargetBlog>(sizeof kTargets / sizeof kTargets[0]);
}  // namespace

const TargetBlogInfo* TargetBlogInfoFor(TargetBlog target) {
  if (target < 1 || target > kTargetCount) return nullptr;
  return &kTargets[target - 1];
}

TargetBlog TargetBlogFromOptions(std::span<const bool> selected) {
  TargetBlog target = 0;
  for (std::size_t index = 0; index < selected.size(); ++index) {
    if (selected[index]) target = static_cast<TargetBlog>(index + 1);
  }
  return target;
}
