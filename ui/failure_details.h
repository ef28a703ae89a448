// The details a message can open: which file, and what the system said about it or what was noticed on the way.
#pragma once

#include <string>
#include <string_view>

// "ファイル：" path, CR LF, "理由：" reason; empty when no file is named.
std::string FailureDetails(std::string_view path, std::string_view reason);

// After a file was written: "ファイル：" and its full path, then the note, when there is one, on
// a line of its own.
std::string WrittenFileDetails(std::string_view path, std::string_view note = {});
