// The HTML tokenizer's states that decide where tags are and what their attributes say.
#include "html_tokenizer.h"

#include <algorithm>
#include <unordered_set>

#include "html_entities.h"
#include "percent_escape.h"
#include "text_toolkit.h"

const std::string* HtmlStartTag::Find(std::string_view attribute) const {
  for (const HtmlAttribute& a : attributes) {
    if (a.name == attribute) return &a.value;
  }
  return nullptr;
}

namespace {

// CR stands for LF here: the tokenizer reads text whose CR LF and lone CR have become LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Whether a tag already has an attribute of that name. The few attributes of most tags are compared
// one by one; past them the names go into a set, so that a tag of many attributes costs its length.
bool IsRepeated(const std::vector<HtmlAttribute>& kept, std::unordered_set<std::string>& names, const std::string& name) {
  constexpr std::size_t kComparedOneByOne = 16;
  if (kept.size() < kComparedOneByOne)
    return std::any_of(kept.begin(), kept.end(), [&](const HtmlAttribute& a) { return a.name == name; });
  if (names.empty()) {
    for (const HtmlAttribute& a : kept) names.insert(a.name);
  }
  return !names.insert(name).second;
}

// How the text after a start tag is read until its end tag.
enum class TextKind { Data, RawText, ScriptData, PlainText };

TextKind TextAfter(std::string_view tag) {
  if (tag == "script") return TextKind::ScriptData;
  if (tag == "style" || tag == "xmp" || tag == "iframe" || tag == "noembed" || tag == "noframes" ||
      tag == "title" || tag == "textarea")
    return TextKind::RawText;  // RCDATA's references do not matter here: it holds no tags either way
  if (tag == "plaintext") return TextKind::PlainText;
  return TextKind::Data;
}

class Tokenizer {
 public:
  Tokenizer(std::string_view in, const std::function<void(const HtmlStartTag&)>& onTag) : in_(in), onTag_(onTag) {}

  void Run() {
    while (at_ < in_.size()) {
      const std::size_t lt = in_.find('<', at_);
      if (lt == std::string_view::npos) return;
      at_ = lt + 1;
      if (at_ >= in_.size()) return;
      const char c = in_[at_];
      if (c == '!') {
        MarkupDeclaration();
      } else if (c == '/') {
        EndTagOpen();
      } else if (c == '?') {
        SkipPast('>');
      } else if (IsAsciiAlpha(c)) {
        HtmlStartTag tag;
        if (!ReadTag(&tag)) return;
        onTag_(tag);
        switch (TextAfter(tag.name)) {
          case TextKind::Data: break;
          case TextKind::RawText: SkipRawText(tag.name); break;
          case TextKind::ScriptData: SkipScriptData(); break;
          case TextKind::PlainText: return;
        }
      }
    }
  }

 private:
  bool AtEnd() const { return at_ >= in_.size(); }
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < in_.size() ? in_[at_ + ahead] : '\0'; }
  bool Has(std::size_t ahead) const { return at_ + ahead < in_.size(); }

  // A bogus comment or a doctype: everything up to the next ">".
  void SkipPast(char c) {
    const std::size_t end = in_.find(c, at_);
    at_ = end == std::string_view::npos ? in_.size() : end + 1;
  }

  // at_ is at the "!" of "<!".
  void MarkupDeclaration() {
    const std::string_view rest = in_.substr(at_ + 1);
    if (rest.starts_with("--")) {
      at_ += 3;
      Comment();
    } else {
      SkipPast('>');  // a doctype, a CDATA section outside foreign content, or a bogus comment
    }
  }

  // at_ is just after "<!--". A comment ends at "-->", "--!>", or at once with ">" or "->".
  void Comment() {
    if (Peek() == '>') { ++at_; return; }
    if (Peek() == '-' && Peek(1) == '>') { at_ += 2; return; }
    std::size_t from = at_;
    for (;;) {
      const std::size_t dashes = in_.find("--", from);
      if (dashes == std::string_view::npos) { at_ = in_.size(); return; }
      std::size_t j = dashes + 2;
      while (j < in_.size() && in_[j] == '-') ++j;
      if (j < in_.size() && in_[j] == '>') { at_ = j + 1; return; }
      if (j + 1 < in_.size() && in_[j] == '!' && in_[j + 1] == '>') { at_ = j + 2; return; }
      from = j;
    }
  }

  // at_ is at the "/" of "</".
  void EndTagOpen() {
    ++at_;
    if (AtEnd()) return;
    if (IsAsciiAlpha(Peek())) {
      HtmlStartTag ignored;
      ReadTag(&ignored);  // an end tag's attributes are read and thrown away
    } else if (Peek() == '>') {
      ++at_;
    } else {
      SkipPast('>');
    }
  }

  // at_ is at the first letter of a tag name. Reads up to and with the closing ">"; false when the
  // page ends first (the tag is then no tag).
  bool ReadTag(HtmlStartTag* tag) {
    while (!AtEnd() && !IsSpace(Peek()) && Peek() != '/' && Peek() != '>') AppendNameChar(tag->name);
    return ReadAttributes(tag);
  }

  void AppendNameChar(std::string& name) {
    const char c = in_[at_++];
    if (c == '\0') name += kReplacementCharacterUtf8; else name += AsciiLower(c);
  }

  bool ReadAttributes(HtmlStartTag* tag) {
    names_.clear();
    for (;;) {
      // Before an attribute name.
      while (!AtEnd() && IsSpace(Peek())) ++at_;
      if (AtEnd()) return false;
      if (Peek() == '>') { ++at_; return true; }
      if (Peek() == '/') {
        // A self-closing slash; anything but ">" after it starts over before an attribute name.
        ++at_;
        if (AtEnd()) return false;
        if (Peek() == '>') { ++at_; return true; }
        continue;
      }
      HtmlAttribute attribute;
      if (Peek() == '=') { attribute.name += '='; ++at_; }
      while (!AtEnd() && !IsSpace(Peek()) && Peek() != '/' && Peek() != '>' && Peek() != '=')
        AppendNameChar(attribute.name);
      // After the name.
      while (!AtEnd() && IsSpace(Peek())) ++at_;
      if (AtEnd()) return false;
      if (Peek() == '=') {
        ++at_;
        while (!AtEnd() && IsSpace(Peek())) ++at_;
        if (AtEnd()) return false;
        if (!ReadValue(&attribute.value)) return false;
      }
      if (!IsRepeated(tag->attributes, names_, attribute.name)) tag->attributes.push_back(std::move(attribute));
    }
  }

  // at_ is at the first character of a value: a quote, or the value itself. At a ">" the value is empty.
  bool ReadValue(std::string* value) {
    const char quote = Peek();
    if (quote == '"' || quote == '\'') {
      ++at_;
      for (;;) {
        if (AtEnd()) return false;
        const char c = Peek();
        if (c == quote) { ++at_; return true; }
        AppendValueChar(*value);
      }
    }
    while (!AtEnd() && !IsSpace(Peek()) && Peek() != '>') AppendValueChar(*value);
    return !AtEnd();  // the page ending inside the tag leaves no tag
  }

  void AppendValueChar(std::string& value) {
    const char c = in_[at_];
    if (c == '&') { CharacterReference(value); return; }
    ++at_;
    if (c == '\0') {
      value += kReplacementCharacterUtf8;
    } else if (c == '\r') {
      value += '\n';
      if (Peek() == '\n') ++at_;
    } else {
      value += c;
    }
  }

  // at_ is at "&" inside an attribute value.
  void CharacterReference(std::string& value) {
    ++at_;
    if (Peek() == '#') {
      std::size_t digitsAt = at_ + 1;
      const bool hex = digitsAt < in_.size() && (in_[digitsAt] == 'x' || in_[digitsAt] == 'X');
      if (hex) ++digitsAt;
      std::size_t end = digitsAt;
      unsigned long number = 0;
      while (end < in_.size() && (hex ? IsHexDigit(in_[end]) : IsAsciiDigit(in_[end]))) {
        const char d = in_[end++];
        number = std::min<unsigned long>(number * (hex ? 16 : 10) + HexDigitValue(d), 0x110000);
      }
      if (end == digitsAt) { value += '&'; return; }  // "&#" or "&#x" with no digits stays as written
      if (end < in_.size() && in_[end] == ';') ++end;
      at_ = end;
      AppendNumericReference(number, value);
      return;
    }
    if (!IsAsciiAlphanumeric(Peek())) { value += '&'; return; }
    std::string decoded;
    const std::size_t length = MatchNamedReference(in_.substr(at_), decoded);
    const char next = Peek(length);
    const bool legacy = length > 0 && in_[at_ + length - 1] != ';' && Has(length) &&
                        (next == '=' || IsAsciiAlphanumeric(next));
    if (length == 0 || legacy) { value += '&'; return; }  // the letters follow as they stand
    at_ += length;
    value += decoded;
  }

  // After <style>, <title> and the like: everything up to the end tag of the same name is text.
  void SkipRawText(std::string_view name) {
    for (;;) {
      const std::size_t lt = in_.find("</", at_);
      if (lt == std::string_view::npos) { at_ = in_.size(); return; }
      at_ = lt + 2;
      if (IsEndTagOf(name)) { HtmlStartTag ignored; ReadTag(&ignored); return; }
    }
  }

  // at_ is just after "</": true when the name and then a blank, "/" or ">" follow.
  bool IsEndTagOf(std::string_view name) const {
    const std::string_view rest = in_.substr(at_);
    if (!StartsWithNoCase(rest, name) || rest.size() <= name.size()) return false;
    const char after = rest[name.size()];
    return IsSpace(after) || after == '/' || after == '>';
  }

  // After <script>: the script data states, with their escaped ("<!--") and double-escaped
  // ("<!--<script>") forms, in which "</script>" does not end the script.
  void SkipScriptData() {
    enum State { Data, Escaped, DoubleEscaped } state = Data;
    int dashes = 0;  // "-" seen in a row in the escaped forms
    while (!AtEnd()) {
      const char c = in_[at_];
      if (state == Data) {
        if (c == '<' && Peek(1) == '/') {
          at_ += 2;
          if (IsEndTagOf("script")) { HtmlStartTag ignored; ReadTag(&ignored); return; }
          continue;
        }
        if (c == '<' && Peek(1) == '!' && Peek(2) == '-' && Peek(3) == '-') {
          at_ += 4;
          state = Escaped;
          dashes = 2;
          continue;
        }
        ++at_;
        continue;
      }
      if (c == '-') { ++dashes; ++at_; continue; }
      if (c == '>' && dashes >= 2) { state = Data; dashes = 0; ++at_; continue; }
      dashes = 0;
      if (c != '<') { ++at_; continue; }
      ++at_;
      if (state == Escaped) {
        if (Peek() == '/') {
          ++at_;
          if (IsEndTagOf("script")) { HtmlStartTag ignored; ReadTag(&ignored); return; }
        } else if (IsScriptWordAhead()) {
          at_ += 6;
          state = DoubleEscaped;
        }
      } else if (Peek() == '/') {
        ++at_;
        if (IsScriptWordAhead()) { at_ += 6; state = Escaped; }
      }
    }
  }

  // "script" and then a blank, "/" or ">" at at_ (the double-escape start and end).
  bool IsScriptWordAhead() const {
    const std::string_view rest = in_.substr(at_);
    if (!StartsWithNoCase(rest, "script") || rest.size() <= 6) return false;
    return IsSpace(rest[6]) || rest[6] == '/' || rest[6] == '>';
  }

  std::string_view in_;
  std::size_t at_ = 0;
  std::unordered_set<std::string> names_;  // of the tag being read, once it has many attributes
  const std::function<void(const HtmlStartTag&)>& onTag_;
};

}  // namespace

void ForEachStartTag(std::string_view html, const std::function<void(const HtmlStartTag&)>& onTag) {
  Tokenizer(html, onTag).Run();
}
