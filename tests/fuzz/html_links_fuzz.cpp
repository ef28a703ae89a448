// Fuzz target: the links FindPageLinks reads from any page are the links gumbo's HTML parser finds in its tree.
#include <gumbo.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "page_links.h"

namespace {

// Bytes that are no UTF-8 become "?": both readers then see the same characters. So do control
// characters and noncharacters, which gumbo, unlike HTML, turns into U+FFFD as it reads them, and
// NUL, which gumbo drops at the start of an attribute name where HTML reads U+FFFD.
bool GumboReplaces(char32_t c) {
  return c <= 0x8 || c == 0xB || (c >= 0xE && c <= 0x1F) || (c >= 0x7F && c <= 0x9F) ||
         (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFF) == 0xFFFE || (c & 0xFFFF) == 0xFFFF;
}

std::string ReferenceInput(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool ok = length > 0 && i + length <= bytes.size();
    for (std::size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    if (ok) {
      // No overlong forms, no surrogates, nothing beyond U+10FFFF.
      char32_t code = length == 1 ? b : b & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = code >= least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) && !GumboReplaces(code);
    }
    if (!ok) { out += '?'; ++i; continue; }
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

// Where HTML's tree building, not its tokenizer, drops or reinterprets a tag: inside <select> an
// <a> is dropped, a <frame> counts only in a frameset, and in SVG and MathML <style> and <script>
// hold tags. A crawler of blog pages keeps those links; gumbo is no reference for them.
bool HasTreeOnlyRules(std::string_view page) {
  std::string lower(page);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (std::string_view word : {"<svg", "<math", "<select", "<frame"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// A numeric reference past 2^31 overflows gumbo's counter and gives a stray byte; HTML says U+FFFD.
bool HasHugeNumericReference(std::string_view page) {
  for (std::size_t at = page.find("&#"); at != std::string_view::npos; at = page.find("&#", at + 2)) {
    std::size_t i = at + 2;
    const bool hex = i < page.size() && (page[i] == 'x' || page[i] == 'X');
    if (hex) ++i;
    unsigned long long value = 0;
    for (; i < page.size(); ++i) {
      const char c = page[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) break;
      value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
      if (value > 0x7FFFFFFF) return true;
    }
  }
  return false;
}

struct Found {
  std::set<std::string> links;
  std::string base = "<none>";
};

void Walk(const GumboNode* node, Found& found) {
  if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
  const GumboElement& e = node->v.element;
  const char* wanted = e.tag == GUMBO_TAG_A || e.tag == GUMBO_TAG_AREA ? "href" : e.tag == GUMBO_TAG_IFRAME ? "src" : nullptr;
  if (wanted) {
    if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, wanted)) found.links.insert(a->value);
  }
  if (e.tag == GUMBO_TAG_BASE && found.base == "<none>") {
    if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "href")) found.base = a->value;
  }
  for (unsigned i = 0; i < e.children.length; ++i) Walk(static_cast<const GumboNode*>(e.children.data[i]), found);
}

Found FromGumbo(const std::string& page) {
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
  Found found;
  Walk(output->root, found);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return found;
}

std::string Show(const std::set<std::string>& links) {
  std::string text;
  for (const std::string& link : links) text += "  [" + link + "]\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page = ReferenceInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (HasTreeOnlyRules(page) || HasHugeNumericReference(page)) return 0;
  const PageLinks ours = FindPageLinks(page);
  const Found theirs = FromGumbo(page);
  const std::set<std::string> links(ours.links.begin(), ours.links.end());
  fuzz::Check(links == theirs.links, "links differ from gumbo's:\nours:\n" + Show(links) + "gumbo's:\n" + Show(theirs.links));
  fuzz::Check(ours.base.value_or("<none>") == theirs.base, "the base differs: ours [" + ours.base.value_or("<none>") +
                                                               "], gumbo's [" + theirs.base + "]");
  return 0;
}
