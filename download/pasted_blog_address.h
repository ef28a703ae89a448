// The blog of an address that a user pastes: any page of the blog stands for the blog's top page.
#pragma once

#include <optional>
#include <string_view>

#include "blog_scope.h"

// The blog whose top address is the pasted one's scheme, host, port and first path segment, with
// "/" after it: "https://fanblogs.jp/ponsuke/archive/12/0#c" gives https://fanblogs.jp/ponsuke/.
// Blanks (also U+3000) around it go; an address without a scheme is taken as https. Nothing when
// it is no http or https address, or has no first path segment.
std::optional<BlogScope> BlogOfPastedAddress(std::string_view pasted);

// scheme://host[:port] of the blog: what the merge joins its root-relative addresses to.
std::string BlogServiceBase(const BlogScope& blog);
