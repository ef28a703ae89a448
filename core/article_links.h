// Article links: a blog's links to its own articles on the source service, which break once the old blog closes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image_addresses.h"
#include "service_address.h"

// An href to an article page of a blog on the source: "/BLOGID/archive/N/0", root-relative or
// absolute on the source's host by either scheme (or "//host/..."), with or without what follows
// the number, a query or a fragment. source may be null: only root-relative ones count then.
bool IsArticleLink(std::string_view address, AddressAttribute attribute, const ServiceAddress* source);

// The line with every root-relative article link made absolute on the source, so that it leads
// to the old blog while it lives instead of into the destination's site; count grows by those.
// The line as it was when it has none.
std::string AbsoluteArticleLinks(std::string_view line, const ServiceAddress& source, std::uint64_t& count);
// The same into out (empty on the call): false, and out unused, when the line has none.
bool AbsoluteArticleLinks(std::string_view line, const ServiceAddress& source, std::uint64_t& count, std::string& out);
