// TargetBlog: finding a destination's row, and the number that the final page's option group gives.
#include "target_blog.h"

namespace {

// Evaluated at compile time: TargetBlogInfoFor indexes the table by number without searching, so a
// row moved or inserted out of order must stop the build.
constexpr bool RowsAreNumberedInOrder() {
  for (std::size_t index = 0; index < TargetBlogCount; ++index) {
    if (TargetBlogTable[index].target != static_cast<TargetBlog>(index + 1)) return false;
  }
  return true;
}
static_assert(RowsAreNumberedInOrder(), "row n - 1 of the destination table must be TargetBlog n");

}  // namespace

const TargetBlogInfo* TargetBlogInfoFor(TargetBlog target) {
  // Testing below 1 first keeps a negative number from becoming a huge size_t in the cast.
  if (target < 1 || static_cast<std::size_t>(target) > TargetBlogCount) return nullptr;
  return &TargetBlogTable[target - 1];
}

TargetBlog TargetBlogFromOptions(std::span<const bool> selected) {
  TargetBlog target = 0;
  for (std::size_t index = 0; index < selected.size(); ++index) {
    // No break, so a later selection overwrites an earlier one.
    if (selected[index]) target = static_cast<TargetBlog>(index + 1);
  }
  return target;
}
