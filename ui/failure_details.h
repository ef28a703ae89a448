// The details a failure message can open: which file, and what the system said about it.
#pragma once

#include <string>
#include <string_view>

// "ファイル：" path, CR LF, "理由：" reason; empty when no file is named.
std::string FailureDetails(std::string_view path, std::string_view reason);
