// A generated blog as GetHTMLW downloads it, for the benchmarks and the tests that need many pages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// About 20 KB, the size of a typical page.
inline constexpr std::size_t kGeneratedPageSize = 20 * 1024;

// One article page as the export template renders it: MT fields, then HTML with Japanese text in
// Shift_JIS, images from the root of the service, absolute links and emoji. Every third page has LF
// line ends, as some downloads do.
std::string ArticlePage(std::size_t number);

// Writes DIR/archive/N/0 for N from 1 to count and DIR/paths.txt with their paths; returns the paths.
std::vector<std::string> GenerateBlog(const std::filesystem::path& dir, std::size_t count);
