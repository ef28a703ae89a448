// The start tags of an HTML page as the HTML tokenizer reads them: names and attributes, nothing else.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct HtmlAttribute {
  std::string name;   // lower case
  std::string value;  // character references decoded, line ends as LF
};

struct HtmlStartTag {
  std::string name;  // lower case
  std::vector<HtmlAttribute> attributes;  // in the order written; a repeated name keeps its first value

  // The value of the attribute of that (lower-case) name, or nullptr.
  const std::string* Find(std::string_view attribute) const;
};

// Calls onTag for every start tag of a page in UTF-8, in the order written. Comments, doctypes and
// the text of script, style, textarea, title and the other raw-text elements hold no tags; a tag the
// page leaves open at its end is no tag; after <plaintext> everything is text.
void ForEachStartTag(std::string_view html, const std::function<void(const HtmlStartTag&)>& onTag);
