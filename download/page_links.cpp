// Links out of the blog's HTML pages and its feed, read with the start-tag tokenizer.
#include "page_links.h"

#include "html_tokenizer.h"

// Both functions walk the start tags and copy out the attribute that holds an address; a tag
// without it adds nothing. Addresses come back as written: base is handed over beside the links,
// not applied to them.
PageLinks FindPageLinks(std::string_view html) {
  PageLinks found;
  ForEachStartTag(html, [&](const HtmlStartTag& tag) {
    const std::string* link = nullptr;
    if (tag.name == "a" || tag.name == "area") link = tag.Find("href");
    else if (tag.name == "frame" || tag.name == "iframe") link = tag.Find("src");
    else if (tag.name == "base" && !found.base) {
      // A base tag without href leaves found.base unset, so a later one that has it still counts.
      if (const std::string* href = tag.Find("href")) found.base = *href;
    }
    if (link) found.links.push_back(*link);
  });
  return found;
}

std::vector<std::string> FindFeedLinks(std::string_view feed) {
  std::vector<std::string> links;
  ForEachStartTag(feed, [&](const HtmlStartTag& tag) {
    const std::string* link = nullptr;
    if (tag.name == "item") link = tag.Find("rdf:about");
    else if (tag.name == "rdf:li") link = tag.Find("rdf:resource");
    else if (tag.name == "link") link = tag.Find("href");
    if (link) links.push_back(*link);
  });
  return links;
}
