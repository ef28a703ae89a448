// The report built from the check's result: the summary rows, the findings in line order with each kind's overflow counted, and the same fields as JSON.
#include "check_report.h"

#include <cstdio>

#include "number_text.h"
#include "text_toolkit.h"

namespace {

// Used for the text report alone; the JSON writes the shorter "Shift_JIS" itself, so a change here
// doesn't reach scripts.
std::string_view EncodingName(ImportEncoding encoding) {
  return encoding == ImportEncoding::Utf8 ? "UTF-8" : "Shift_JIS (CP932)";
}

// Joins the kinds of line end that occur, in a fixed order, and leaves out those counted 0: 12 CR
// LF, 3 LF and 0 CR give "CR LF 12, LF 3". With all three at 0 the text stays empty and the "none"
// wording takes its place.
std::string LineEnds(const ImportSummary& s) {
  std::string text;
  const auto add = [&text](std::string_view name, std::uint64_t count) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::string(name) + " " + Grouped(count);
  };
  add("CR LF", s.crLfEnds);
  add("LF", s.lfEnds);
  add("CR", s.crEnds);
  return text.empty() ? "なし / none" : text;
}

// Captions in the order given, duplicates kept. A target without an info record is passed over
// before the separator is added, so it leaves no stray "、".
std::string TargetNames(const std::vector<TargetBlog>& targets) {
  std::string names;
  for (const TargetBlog target : targets) {
    const TargetBlogInfo* info = TargetBlogInfoFor(target);
    if (!info) continue;
    if (!names.empty()) names += "、";
    names += info->caption;
  }
  return names.empty() ? "なし / none" : names;
}

std::string_view SeverityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

// A JSON string; a byte sequence that is no UTF-8 (a path from the shell) becomes U+FFFD.
std::string Json(std::string_view text) {
  // The quotes are part of the result, so callers put it straight into the document as a key or a
  // value.
  std::string out = "\"";
  // Validity is judged for the text as a whole. One bad byte makes every byte from 0x80 up a
  // U+FFFD of its own, including those of well-formed characters: "a", a three-byte kana and a
  // stray 0xFF become "a" and four U+FFFD.
  const std::string valid = IsValidUtf8(text) ? std::string(text) : [&] {
    std::string replaced;
    for (const char c : text) replaced += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string(kReplacementCharacterUtf8);
    return replaced;
  }();
  for (const char c : valid) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Without the cast, a platform with signed char would see the bytes of multibyte
        // characters as negative, below 0x20, and escape them; as unsigned they pass through
        // unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

// Built top down in one string: summary rows, findings, overflow per kind, totals. Counts go
// through Grouped for reading, whereas the JSON has plain digits.
std::string CheckReportText(std::string_view fileName, const CheckResult& result, const std::vector<TargetBlog>& targets) {
  const ImportSummary& s = result.summary;
  std::string text = std::string(fileName) + "\n";
  const auto row = [&text](std::string_view label, const std::string& value) {
    text += "  " + std::string(label) + ": " + value + "\n";
  };
  row("文字コード / encoding", std::string(EncodingName(s.encoding)) + (s.encodingForced ? "（指定 / as given）" : ""));
  row("大きさ / size", Grouped(s.bytes) + " バイト / bytes、" + Grouped(s.lines) + " 行 / lines");
  row("改行 / line ends", LineEnds(s));
  row("記事 / entries", Grouped(s.entries));
  row("コメント / comments", Grouped(s.comments));
  row("トラックバック / pings", Grouped(s.pings));
  row("カテゴリー / categories", Grouped(s.categories));
  // firstDate alone decides whether the range is shown; lastDate is not tested.
  row("日付 / dates", s.firstDate.empty() ? "なし / none" : s.firstDate + " 〜 " + s.lastDate);
  row("いちばん長い行 / longest line",
      s.lines ? Grouped(s.longestLine) + " バイト / bytes（" + Grouped(s.longestLineNumber) + " 行目 / line）" : "なし / none");
  row("引越し先 / destinations", TargetNames(targets));
  text += "\n";
  row("元のサービスから読む画像 / images still loaded from the source service", Grouped(s.sourceImages));
  row("ルートからのアドレス（引越し先で切れます）/ root-relative addresses left (they break at the destination)",
      Grouped(s.rootRelative));
  row("元のブログの記事へのリンク（ブログを閉じると切れます）/ links to the old blog's articles",
      Grouped(s.articleLinks) + " in " + Grouped(s.articleLinkEntries) + (s.articleLinkEntries == 1 ? " entry" : " entries"));

  // Keeps the order of result.findings; nothing is sorted here. A line of 0 means the finding
  // belongs to no line, and the line number is then left out, as are an empty title and detail.
  for (const Finding& finding : result.findings) {
    const FindingText& reason = TextOf(finding.kind);
    text += "\n";
    text += reason.severity == Severity::Error ? "エラー / error" : "警告 / warning";
    if (finding.line) text += "  " + Grouped(finding.line) + " 行目 / line " + Grouped(finding.line);
    if (!finding.title.empty()) text += "  「" + finding.title + "」";
    text += "\n    " + std::string(reason.japanese) + "\n    " + std::string(reason.english) + "\n";
    if (!finding.detail.empty()) text += "    > " + finding.detail + "\n";
  }
  for (std::size_t kind = 0; kind < kFindingKindCount; ++kind) {
    // Also guards the unsigned subtraction below, which would wrap for a kind with fewer findings
    // than the limit. A kind counted 3 over the limit is told as 3 more; one exactly at the limit
    // adds nothing.
    if (result.counts[kind] <= kFindingsKeptPerKind) continue;
    const std::string more = Grouped(result.counts[kind] - kFindingsKeptPerKind);
    // The index into counts is the FindingKind's own value, so the kinds have to run from 0
    // without gaps up to kFindingKindCount.
    text += "\n（" + std::string(TextOf(static_cast<FindingKind>(kind)).code) + " はほかに " + more + " 件 / " + more +
            " more not listed）\n";
  }
  text += "\nエラー " + Grouped(result.errors) + " 件、警告 " + Grouped(result.warnings) + " 件 / " + Grouped(result.errors) +
          (result.errors == 1 ? " error, " : " errors, ") + Grouped(result.warnings) +
          (result.warnings == 1 ? " warning\n" : " warnings\n");
  return text;
}

// Written by hand, member by member. The names and the wording of fixed values are what scripts
// read, so they don't follow the labels of the text report.
std::string CheckReportJson(std::string_view fileName, const CheckResult& result, const std::vector<TargetBlog>& targets) {
  const ImportSummary& s = result.summary;
  std::string json = "{\n";
  // The value goes in as it stands: strings must already have passed through Json, while numbers,
  // objects and null are given raw. Each field ends in a comma, so something must always follow
  // the last one.
  const auto field = [&json](std::string_view name, const std::string& value) {
    json += "  " + Json(name) + ": " + value + ",\n";
  };
  // Ungrouped, because a separator between digits would not be a JSON number.
  const auto number = [](std::uint64_t value) { return std::to_string(value); };
  field("file", Json(fileName));
  field("encoding", Json(s.encoding == ImportEncoding::Utf8 ? "UTF-8" : "Shift_JIS"));
  field("encodingForced", s.encodingForced ? "true" : "false");
  field("bytes", number(s.bytes));
  field("lines", number(s.lines));
  field("entries", number(s.entries));
  field("comments", number(s.comments));
  field("pings", number(s.pings));
  field("categories", number(s.categories));
  // Each date is tested by itself and becomes null when empty, not an empty string.
  field("firstDate", s.firstDate.empty() ? "null" : Json(s.firstDate));
  field("lastDate", s.lastDate.empty() ? "null" : Json(s.lastDate));
  field("lineEnds", "{\"crlf\": " + number(s.crLfEnds) + ", \"lf\": " + number(s.lfEnds) + ", \"cr\": " + number(s.crEnds) + "}");
  field("longestLine", "{\"line\": " + number(s.longestLineNumber) + ", \"bytes\": " + number(s.longestLine) + "}");
  field("sourceImages", number(s.sourceImages));
  field("rootRelative", number(s.rootRelative));
  field("articleLinks", "{\"links\": " + number(s.articleLinks) + ", \"entries\": " + number(s.articleLinkEntries) + "}");
  std::string words;
  // A target without an info record is skipped here too; with none left the result is an empty
  // array.
  for (const TargetBlog target : targets) {
    if (const TargetBlogInfo* info = TargetBlogInfoFor(target)) words += (words.empty() ? "" : ", ") + Json(info->caption);
  }
  field("destinations", "[" + words + "]");
  field("errors", number(result.errors));
  field("warnings", number(result.warnings));
  std::string counts;
  for (std::size_t kind = 0; kind < kFindingKindCount; ++kind) {
    // Kinds that did not occur are left out, so a reader has to take a missing code as 0. The
    // numbers are full counts and can exceed the entries listed under findings.
    if (result.counts[kind] == 0) continue;
    counts += (counts.empty() ? "" : ", ") + Json(TextOf(static_cast<FindingKind>(kind)).code) + ": " + number(result.counts[kind]);
  }
  field("counts", "{" + counts + "}");
  // Has to stay the last member: it is written without field, and so without the trailing comma
  // that would make the document invalid.
  json += "  \"findings\": [";
  for (std::size_t i = 0; i < result.findings.size(); ++i) {
    const Finding& f = result.findings[i];
    const FindingText& reason = TextOf(f.kind);
    // The comma goes before every finding but the first. A line of 0 becomes null, while title and
    // detail are always present, as empty strings if need be.
    json += std::string(i ? "," : "") + "\n    {\"code\": " + Json(reason.code) + ", \"severity\": " +
            Json(SeverityName(reason.severity)) + ", \"line\": " + (f.line ? number(f.line) : "null") +
            ", \"title\": " + Json(f.title) + ", \"detail\": " + Json(f.detail) + ", \"ja\": " + Json(reason.japanese) +
            ", \"en\": " + Json(reason.english) + "}";
  }
  // With no findings the bracket closes on the same line, giving "[]"; otherwise it gets a line of
  // its own after the last finding.
  json += result.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return json;
}
