// One row per kind in FindingKind's order, the order checked at compile time.
#include "import_findings.h"

#include <iterator>

namespace {

// In the order of FindingKind: row n is kind n, checked below.
constexpr FindingText kTexts[] = {
    {FindingKind::ByteOrderMark, "byte-order-mark", Severity::Warning, "ファイルの先頭にBOMがあります。最初の項目を読まないインポーターがあります。",
     "The file starts with a byte-order mark; some importers do not read its first field."},
    {FindingKind::MixedLineEnds, "mixed-line-ends", Severity::Warning, "改行の種類が混ざっています。行の区切りを取り違えるインポーターがあります。",
     "Line ends are mixed; some importers split the lines differently."},
    {FindingKind::InvalidEncoding, "invalid-encoding", Severity::Error, "文字コードとして読めないバイトがあります。その文字は化けるか消えます。",
     "Bytes that are no character in the encoding; those characters are garbled or lost."},
    {FindingKind::ReplacementCharacter, "replacement-character", Severity::Warning, "文字化けの印（U+FFFD）があります。そこにあった文字はもう失われています。",
     "The replacement character U+FFFD stands in the text; the characters it replaced are already lost."},
    {FindingKind::GluedSectionHead, "glued-section-head", Severity::Error, "「-----」と次の見出しが同じ行にあります。この項目はまるごと読まれません。",
     "\"-----\" and the next head share a line; importers drop that whole section."},
    {FindingKind::HyphenLine, "hyphen-line", Severity::Warning, "「-----」で始まる行ですが、区切りではありません。区切りと取り違えるインポーターがあります。",
     "A line that starts with \"-----\" but is no separator; some importers take it for one."},
    {FindingKind::SeparatorInText, "separator-in-text", Severity::Error, "本文の中に「-----」だけの行があります。そこから後ろの文章が消えます。",
     "A line \"-----\" inside the text ends the section there; the text after it is lost."},
    {FindingKind::EntryEndInText, "entry-end-in-text", Severity::Error, "本文の中に「--------」だけの行があります。記事がそこで二つに分かれます。",
     "A line \"--------\" inside the text ends the entry there; the entry splits in two."},
    {FindingKind::HeadInText, "head-in-text", Severity::Warning, "本文の中に見出しだけの行があります。そこから別の項目として読むインポーターがあります。",
     "A section head line inside the text; some importers start a new section there."},
    {FindingKind::FieldInText, "field-in-text", Severity::Warning, "本文の中に「項目名:」で始まる行があります。WordPressはその行を項目として読み、本文から消します。",
     "A line inside the text starts with a field key and a colon; WordPress takes it as a field."},
    {FindingKind::UnknownSection, "unknown-section", Severity::Error, "「-----」の後に知らない見出しがあります。この項目の文章は読まれません。",
     "A section after \"-----\" starts with no known head; its text is lost."},
    {FindingKind::NoTitle, "no-title", Severity::Warning, "記事にTITLEがありません。", "The entry has no TITLE."},
    {FindingKind::NoDate, "no-date", Severity::Error, "記事にDATEがありません。日付はインポートした日になります。",
     "The entry has no DATE; it gets the day of the import."},
    {FindingKind::BadDate, "bad-date", Severity::Error, "DATEが MM/DD/YYYY hh:mm:ss の形か、ありえる日時ではありません。",
     "DATE is not in the form MM/DD/YYYY hh:mm:ss or is no real date and time."},
    {FindingKind::BadStatus, "bad-status", Severity::Warning, "STATUSが Publish、Draft、Future のどれでもありません。",
     "STATUS is none of Publish, Draft and Future."},
    {FindingKind::BadAllow, "bad-allow", Severity::Warning, "ALLOW COMMENTS か ALLOW PINGS が 0 でも 1 でもありません。",
     "ALLOW COMMENTS or ALLOW PINGS is neither 0 nor 1."},
    {FindingKind::LongLine, "long-line", Severity::Warning,
     "8,190バイトより長い行です。WordPressとTextpatternのインポーターは行を途中で（文字の途中でも）切ります。",
     "A line longer than 8,190 bytes; the importers of WordPress and Textpattern cut it, even mid-character."},
    {FindingKind::DuplicateEntry, "duplicate-entry", Severity::Error, "TITLEとDATEが同じ記事が前にもあります。WordPressは最初の一つしか取り込みません。",
     "An earlier entry has the same TITLE and DATE; WordPress keeps only the first."},
    {FindingKind::TextAfterLastEntry, "text-after-last-entry", Severity::Error, "最後の「--------」の後に文章があります。その文章は読まれません。",
     "Text after the last \"--------\"; importers drop it."},
    {FindingKind::HtmlPage, "html-page", Severity::Error, "記事があるはずの所にHTMLのページがあります。手順３ャーのテンプレートの差し替えがされていません。",
     "An HTML page stands where an entry should be; the template swap of step 3 is missing."},
    {FindingKind::NoEntries, "no-entries", Severity::Error, "記事が一つもありません。取り込んでも何も入りません。",
     "The file holds no entry; an import brings in nothing."},
    {FindingKind::BodyTooLarge, "body-too-large", Severity::Error, "本文が引越し先の上限より大きいです。", "The body is larger than the destination takes."},
    {FindingKind::ExtendedBodyTooLarge, "extended-body-too-large", Severity::Error, "追記が引越し先の上限より大きいです。",
     "The extended body is larger than the destination takes."},
    {FindingKind::FileTooLarge, "file-too-large", Severity::Error, "ファイルが引越し先の上限より大きいです。分けて書き出してください。",
     "The file is larger than the destination takes; export it in parts."},
    {FindingKind::TooManyEntries, "too-many-entries", Severity::Error, "記事の数が引越し先の上限を超えています。分けて書き出してください。",
     "More entries than the destination takes in one file; export it in parts."},
    {FindingKind::RootRelativeAddress, "root-relative-address", Severity::Warning,
     "「/」から始まるアドレスです。引越し先では引越し先のサイトのアドレスになり、画像やリンクが切れます。",
     "An address that starts with \"/\": at the destination it points into the destination's site, so the image or link breaks."},
};
// The array's length comes from its rows, so a forgotten row makes the table shorter instead of
// leaving a blank one, and this comparison stops the build. kFindingKindCount is the last
// enumerator plus one, now 25 + 1 = 26. A new kind therefore goes before RootRelativeAddress, or
// the constant must be changed to name the new last kind; otherwise the count stays at 26 and does
// not cover the addition.
static_assert(std::size(kTexts) == kFindingKindCount, "one text for every kind of finding");

// Compares each row's own kind with its position, at compile time because the table and the
// function are both constexpr. It looks only at rows that exist: a table that lacks just its last
// row would still pass here, which is why the size is asserted separately.
constexpr bool RowsFollowTheKinds() {
  for (std::size_t index = 0; index < std::size(kTexts); ++index) {
    // The enumerators have no explicit values, so they count up from 0 and a position converts
    // straight to a kind. Row 4 must hold GluedSectionHead; if it changed places with row 5, the
    // loop would find HyphenLine at index 4 and return false there.
    if (kTexts[index].kind != static_cast<FindingKind>(index)) return false;
  }
  // Reached only when every row matched its index, which also rules out two rows for one kind.
  return true;
}
// TextOf never looks at a row's kind, so without this check two swapped rows would still compile
// and give a finding the code, severity and reasons of another. A kind moved in the enum needs its
// row moved along with it.
static_assert(RowsFollowTheKinds(), "row n of the finding texts must be FindingKind n");

}  // namespace

// Takes the kind's number as the index, with no search and no range check: NoDate is 12 and gets
// row 12, "no-date". The kind must be a real enumerator, since a number cast from elsewhere, such
// as 26, would read past the table. The reference points into a constant table whose texts are
// string literals, so callers may keep it, or the views in it, for as long as the program runs.
const FindingText& TextOf(FindingKind kind) { return kTexts[static_cast<std::size_t>(kind)]; }
