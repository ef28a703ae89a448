// What the check of an import file can find, how bad each is, and its reason in Japanese and English.
#pragma once

#include <cstddef>
#include <string_view>

enum class FindingKind {
  ByteOrderMark,
  MixedLineEnds,
  InvalidEncoding,
  ReplacementCharacter,
  GluedSectionHead,
  HyphenLine,
  SeparatorInText,
  EntryEndInText,
  HeadInText,
  FieldInText,
  UnknownSection,
  NoTitle,
  NoDate,
  BadDate,
  BadStatus,
  BadAllow,
  LongLine,
  DuplicateEntry,
  TextAfterLastEntry,
  HtmlPage,
  NoEntries,
  BodyTooLarge,
  ExtendedBodyTooLarge,
  FileTooLarge,
  TooManyEntries,
  RootRelativeAddress,
};
inline constexpr std::size_t kFindingKindCount = static_cast<std::size_t>(FindingKind::RootRelativeAddress) + 1;

// Error: importers lose text. Warning: some importers may.
enum class Severity { Warning, Error };

struct FindingText {
  FindingKind kind;           // the row's kind: the table follows FindingKind's order
  std::string_view code;      // a stable name for scripts ("glued-section-head")
  Severity severity;
  std::string_view japanese;  // the short reason shown to the user
  std::string_view english;
};

const FindingText& TextOf(FindingKind kind);
