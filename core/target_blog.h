// TargetBlog: the chosen destination blog, and what its import file looks like.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

using TargetBlog = std::int16_t;  // 0: none chosen, 1 to 4: the destinations

enum class ExportCharset { Utf8, ShiftJis };

struct TargetBlogInfo {
  std::string_view caption;     // the option button's caption
  std::string_view charsetName; // "UTF-8" or "Shift_JIS"
  ExportCharset charset;
  std::string_view terminator;  // appended to every line
};

// The destination's row, or nullptr for 0 and for numbers outside 1 to 4.
const TargetBlogInfo* TargetBlogInfoFor(TargetBlog target);

// Visits the option buttons in index order; the last selected one gives index + 1, none gives 0.
TargetBlog TargetBlogFromOptions(std::span<const bool> selected);
