// The links a crawl follows from a page of the blog: from its HTML, or from its feed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PageLinks {
  std::optional<std::string> base;  // the first <base href>, as written
  std::vector<std::string> links;   // as written, in page order, repeats kept
};

// href of <a> and <area>, src of <frame> and <iframe>, from a page in UTF-8. Images, scripts and
// style sheets are not links to follow.
PageLinks FindPageLinks(std::string_view html);

// The item addresses of a feed in UTF-8: rdf:about of <item> and rdf:resource of <rdf:li>
// (RSS 1.0), href of <link> (Atom).
std::vector<std::string> FindFeedLinks(std::string_view feed);
