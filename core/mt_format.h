// The words of the Movable Type import format that the merge, the check and the split export go by.
#pragma once

#include <string_view>

namespace mt {

// A line of five hyphens ends a section, a line of eight ends an entry.
inline constexpr std::string_view kSectionEnd = "-----";
inline constexpr std::string_view kEntryEnd = "--------";

// Heads that open a multi-line section, each on a line of its own right after kSectionEnd.
inline constexpr std::string_view kBody = "BODY:";
inline constexpr std::string_view kExtendedBody = "EXTENDED BODY:";
inline constexpr std::string_view kExcerpt = "EXCERPT:";
inline constexpr std::string_view kKeywords = "KEYWORDS:";
inline constexpr std::string_view kComment = "COMMENT:";
inline constexpr std::string_view kPing = "PING:";
inline constexpr std::string_view kSectionHeads[] = {kBody, kExtendedBody, kExcerpt, kKeywords, kComment, kPing};

// Keys of the field lines ("KEY: value"): an entry's, then those of a comment and of a ping.
inline constexpr std::string_view kEntryKeys[] = {"AUTHOR",       "TITLE",          "BASENAME", "STATUS",
                                                  "ALLOW COMMENTS", "ALLOW PINGS", "CONVERT BREAKS",
                                                  "CATEGORY",     "PRIMARY CATEGORY", "DATE", "TAGS", "NO ENTRY"};
inline constexpr std::string_view kCommentKeys[] = {"AUTHOR", "EMAIL", "URL", "IP", "DATE"};
inline constexpr std::string_view kPingKeys[] = {"TITLE", "URL", "IP", "BLOG NAME", "DATE"};

}  // namespace mt
