// One pass over the lines with the entry's and the section's state; each kind's findings kept up to kFindingsKeptPerKind, every one counted.
#include "import_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "article_links.h"
#include "cp932.h"
#include "cp932_utf8.h"
#include "file_io.h"
#include "image_addresses.h"
#include "import_line_reader.h"
#include "mirror_path.h"
#include "mt_date.h"
#include "mt_format.h"
#include "number_text.h"
#include "text_toolkit.h"

namespace {

// WordPress and Textpattern read 8,192 bytes at a time, line end included.
constexpr std::uint64_t kLongestWholeLine = 8190;
// Of a line too long for the reader's buffer, its start is kept to tell what it is.
constexpr std::size_t kKeptLineStart = 4096;
// A finding quotes this much of its line.
constexpr std::size_t kQuotedBytes = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether text holds word (lower case ASCII) in any case.
bool HoldsInAnyCase(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < word.size() && AsciiLower(text[at + i]) == word[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}

// A line of a downloaded HTML page: its document type or its html element.
bool LooksLikeHtml(std::string_view line) { return HoldsInAnyCase(line, "<!doctype") || HoldsInAnyCase(line, "<html"); }

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

template <std::size_t N>
bool OneOf(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool IsHead(std::string_view line) { return OneOf(mt::kSectionHeads, line); }

bool IsAnyKey(std::string_view key) {
  return OneOf(mt::kEntryKeys, key) || OneOf(mt::kCommentKeys, key) || OneOf(mt::kPingKeys, key);
}

// A field line "KEY: value": capital letters and blanks, a colon, the value. False for any other line.
bool SplitField(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos || line[0] < 'A' || line[0] > 'Z') return false;
  for (std::size_t i = 0; i < colon; ++i)
    if ((line[i] < 'A' || line[i] > 'Z') && line[i] != ' ') return false;
  key = line.substr(0, colon);
  value = Trim(line.substr(colon + 1));
  return true;
}

enum class State {
  BetweenEntries,  // before the first entry or after "--------"
  Fields,          // the entry's field lines
  AfterSeparator,  // after "-----": the next section's head comes
  Body,
  ExtendedBody,
  Excerpt,
  Keywords,
  CommentFields,
  CommentText,
  PingFields,
  PingText,
  Lost,  // a section that importers do not read
};

bool IsText(State state) {
  return state == State::Body || state == State::ExtendedBody || state == State::Excerpt || state == State::CommentText;
}

struct Entry {
  bool open = false;
  std::uint64_t startLine = 0;
  std::string title;  // as the file has it
  bool hasTitle = false;
  std::string date;
  bool hasDate = false;
  std::uint64_t bodyBytes = 0, extendedBytes = 0;
  std::uint64_t comments = 0, pings = 0;
  bool anyField = false;    // a field line has been read: this is an entry, no downloaded page
  bool htmlFound = false;
  bool articleLink = false;  // it links to one of the blog's articles

  // Empty again, keeping the strings' memory for the next entry.
  void Reset() {
    std::string keptTitle = std::move(title), keptDate = std::move(date);
    keptTitle.clear();
    keptDate.clear();
    *this = Entry{};
    title = std::move(keptTitle);
    date = std::move(keptDate);
  }
};

class Checker {
 public:
  Checker(const CheckOptions& options, ImportEncoding encoding, CheckResult& result)
      : options_(options), validator_(encoding), result_(result) {
    result_.summary.encoding = encoding;
    result_.summary.encodingForced = options.encoding.has_value();
    if (encoding == ImportEncoding::Cp932) decoder_.emplace();
    if (!options.sourceBaseUrl.empty()) source_ = ParseServiceAddress(options.sourceBaseUrl);
    for (TargetBlog target : options.targets) {
      if (const TargetBlogInfo* info = TargetBlogInfoFor(target); info && info->limits.any()) targets_.push_back(info);
    }
  }

  // False when the file turns out not to be UTF-8 and the check must start again as code page 932.
  bool Piece(const LinePiece& piece) {
    if (piece.first) {
      ++lineNumber_;
      lineBytes_ = 0;
      invalid_ = 0;
      replaced_ = false;
      kept_.clear();
    }
    std::string_view bytes = piece.bytes;
    lineBytes_ += bytes.size();
    if (lineNumber_ == 1 && piece.first && bytes.starts_with(kByteOrderMark)) {
      Add(FindingKind::ByteOrderMark, {});
      bytes.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t invalid = validator_.CountInvalid(bytes);
    if (invalid && validator_.encoding() == ImportEncoding::Utf8 && !options_.encoding) return false;
    invalid_ += invalid;
    if (validator_.encoding() == ImportEncoding::Utf8 && bytes.find(kReplacementCharacterUtf8) != std::string_view::npos)
      replaced_ = true;
    ScanAddresses(bytes);

    if (!piece.last) {
      CountLoneCrs(bytes);
      AppendKept(bytes);
      return true;
    }
    if (piece.terminated && bytes.ends_with('\r')) {
      bytes.remove_suffix(1);
      --lineBytes_;
      LineEnd(LineEndKind::CrLf, result_.summary.crLfEnds);
    } else if (piece.terminated) {
      LineEnd(LineEndKind::Lf, result_.summary.lfEnds);
    }
    CountLoneCrs(bytes);
    EndOfLine(piece.first ? bytes : std::string_view(AppendKept(bytes)));
    return true;
  }

  void Finish(std::uint64_t fileBytes) {
    ImportSummary& summary = result_.summary;
    summary.bytes = fileBytes;
    if (entry_.open) Add(FindingKind::TextAfterLastEntry, {}, entry_.startLine);
    if (summary.entries == 0) Add(FindingKind::NoEntries, {}, 0, false);
    const int kinds = (summary.crLfEnds > 0) + (summary.lfEnds > 0) + (summary.crEnds > 0);
    if (kinds > 1) {
      Add(FindingKind::MixedLineEnds,
          "CR LF " + Grouped(summary.crLfEnds) + ", LF " + Grouped(summary.lfEnds) + ", CR " + Grouped(summary.crEnds),
          lineEnds_.firstOther, false);
    }
    for (const TargetBlogInfo* target : targets_) {
      const ImportLimits& limits = target->limits;
      if (limits.maxFileBytes && fileBytes >= limits.maxFileBytes)
        Add(FindingKind::FileTooLarge, Over(*target, fileBytes, limits.maxFileBytes, "≥"), 0, false);
      if (limits.maxEntries && summary.entries >= limits.maxEntries)
        Add(FindingKind::TooManyEntries, Over(*target, summary.entries, limits.maxEntries, "≥"), 0, false);
    }
    summary.categories = categories_.size();
    std::stable_sort(result_.findings.begin(), result_.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
  }

 private:
  enum class LineEndKind { None, CrLf, Lf, Cr };
  struct LineEnds {
    LineEndKind first = LineEndKind::None;
    std::uint64_t firstOther = 0;  // the first line whose end differs from the first line's
  };

  const std::string& AppendKept(std::string_view bytes) {
    if (kept_.size() < kKeptLineStart) kept_.append(bytes.substr(0, kKeptLineStart - kept_.size()));
    return kept_;
  }

  void LineEnd(LineEndKind kind, std::uint64_t& count) {
    ++count;
    if (lineEnds_.first == LineEndKind::None) lineEnds_.first = kind;
    else if (kind != lineEnds_.first && lineEnds_.firstOther == 0) lineEnds_.firstOther = lineNumber_;
  }

  void CountLoneCrs(std::string_view bytes) {
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\r', bytes.data() + bytes.size() - p)));
         ++p)
      LineEnd(LineEndKind::Cr, result_.summary.crEnds);
  }

  // The addresses of src, srcset and href in any form: images still on the source service, and
  // addresses relative to the root, which break at the destination.
  void ScanAddresses(std::string_view bytes) {
    if (bytes.find('=') == std::string_view::npos) return;
    ForEachAddress(bytes, [this, bytes](const FoundAddress& found) {
      const std::string_view address = bytes.substr(found.begin, found.size);
      // Counted in one figure: a warning for each would bury every other finding of a blog that links its articles.
      if (IsArticleLink(address, found.attribute, source_ ? &*source_ : nullptr)) {
        ++result_.summary.articleLinks;
        if (!entry_.articleLink) ++result_.summary.articleLinkEntries;
        entry_.articleLink = true;
        return;
      }
      if (IsRootRelative(address)) {
        ++result_.summary.rootRelative;
        Add(FindingKind::RootRelativeAddress, Quote(address));
      }
      if (!source_) return;
      const AddressPlace place = PlaceOf(address, found.attribute, *source_);
      if (place == AddressPlace::OnSource) ++result_.summary.sourceImages;
      if (place != AddressPlace::Elsewhere && options_.images) options_.images->Add(ResolvedAddress(address, *source_));
    });
  }

  void EndOfLine(std::string_view line) {
    ImportSummary& summary = result_.summary;
    ++summary.lines;
    if (lineBytes_ > summary.longestLine) {
      summary.longestLine = lineBytes_;
      summary.longestLineNumber = lineNumber_;
    }
    if (lineBytes_ > kLongestWholeLine) Add(FindingKind::LongLine, Grouped(lineBytes_) + " bytes");
    if (invalid_) Add(FindingKind::InvalidEncoding, Quote(line));
    if (replaced_) Add(FindingKind::ReplacementCharacter, Quote(line));
    Classify(line);
  }

  void Classify(std::string_view line) {
    if (line == mt::kEntryEnd) return EndEntry();
    if (state_ == State::BetweenEntries) {
      if (IsBlank(line)) return;
      StartEntry(line);
    }
    if (line == mt::kSectionEnd) {
      if (state_ != State::AfterSeparator) {
        closedText_ = IsText(state_) ? state_ : State::Lost;
        separatorLine_ = lineNumber_;
      }
      state_ = State::AfterSeparator;
      return;
    }
    if (line.starts_with(mt::kSectionEnd)) {
      const std::size_t headAt = line.find_first_not_of('-');
      const bool glued = headAt != std::string_view::npos && IsHead(line.substr(headAt));
      Add(glued ? FindingKind::GluedSectionHead : FindingKind::HyphenLine, Quote(line));
      // The section the head would open is lost; its lines are no fields or text of anything else.
      if (glued || state_ == State::AfterSeparator) state_ = State::Lost;
      return;
    }
    std::string_view key, value;
    switch (state_) {
      case State::BetweenEntries:
      case State::Fields:
        if (SplitField(line, key, value)) {
          entry_.anyField = true;
          return EntryField(key, value);
        }
        // Where an entry should start: the page was downloaded with the service's own template.
        if (!entry_.anyField && !entry_.htmlFound && LooksLikeHtml(line)) {
          entry_.htmlFound = true;
          Add(FindingKind::HtmlPage, Quote(line));
        }
        return;
      case State::AfterSeparator:
        if (IsBlank(line)) return;
        if (IsHead(line)) return OpenSection(line);
        if (IsText(closedText_)) Add(FindingKind::SeparatorInText, {}, separatorLine_);
        else Add(FindingKind::UnknownSection, Quote(line));
        state_ = State::Lost;
        return;
      case State::Body:
      case State::ExtendedBody:
        (state_ == State::Body ? entry_.bodyBytes : entry_.extendedBytes) += line.size() + 1;
        [[fallthrough]];
      case State::Excerpt:
      case State::CommentText:
        return InText(line);
      case State::CommentFields:
        if (SplitField(line, key, value) && OneOf(mt::kCommentKeys, key)) return DatedField(key, value);
        state_ = State::CommentText;
        return InText(line);
      case State::PingFields:
        if (SplitField(line, key, value) && OneOf(mt::kPingKeys, key)) return DatedField(key, value);
        state_ = State::PingText;
        return;
      case State::Keywords:
      case State::PingText:
      case State::Lost:
        return;
    }
  }

  void StartEntry(std::string_view line) {
    // After a "--------" that ended a text with no "-----" before it, an entry that starts with
    // no field is the rest of that text.
    std::string_view key, value;
    if (splitLine_ && !(SplitField(line, key, value) && OneOf(mt::kEntryKeys, key)))
      Add(FindingKind::EntryEndInText, {}, splitLine_, false, splitTitle_);
    splitLine_ = 0;
    entry_.Reset();
    entry_.open = true;
    entry_.startLine = lineNumber_;
    state_ = State::Fields;
  }

  void EndEntry() {
    if (!entry_.open) return;  // "--------" between entries closes nothing
    if (IsText(state_)) {
      splitLine_ = lineNumber_;
      splitTitle_ = TitleText();
    }
    ImportSummary& summary = result_.summary;
    ++summary.entries;
    summary.comments += entry_.comments;
    summary.pings += entry_.pings;
    const std::uint64_t at = entry_.startLine;
    if (!entry_.hasTitle) Add(FindingKind::NoTitle, {}, at);
    if (!entry_.hasDate) Add(FindingKind::NoDate, {}, at);
    if (entry_.hasDate) {
      // The strings themselves, not a hash of them: two entries that only hash alike are no duplicate.
      // A value holds no line end, so the LF between them keeps every pair apart.
      std::string key = entry_.title;
      key += '\n';
      key += entry_.date;
      const auto [earlier, added] = seen_.emplace(std::move(key), at);
      if (!added) Add(FindingKind::DuplicateEntry, "line " + std::to_string(earlier->second), at);
    }
    for (const TargetBlogInfo* target : targets_) {
      const ImportLimits& limits = target->limits;
      const std::uint64_t body = entry_.bodyBytes ? entry_.bodyBytes - 1 : 0;
      const std::uint64_t extended = entry_.extendedBytes ? entry_.extendedBytes - 1 : 0;
      if (limits.maxBodyBytes && body > limits.maxBodyBytes)
        Add(FindingKind::BodyTooLarge, Over(*target, body, limits.maxBodyBytes, ">"), at);
      if (limits.maxExtendedBodyBytes && extended > limits.maxExtendedBodyBytes)
        Add(FindingKind::ExtendedBodyTooLarge, Over(*target, extended, limits.maxExtendedBodyBytes, ">"), at);
    }
    entry_.Reset();
    state_ = State::BetweenEntries;
  }

  void OpenSection(std::string_view head) {
    if (head == mt::kBody) state_ = State::Body;
    else if (head == mt::kExtendedBody) state_ = State::ExtendedBody;
    else if (head == mt::kExcerpt) state_ = State::Excerpt;
    else if (head == mt::kKeywords) state_ = State::Keywords;
    else if (head == mt::kComment) ++entry_.comments, state_ = State::CommentFields;
    else ++entry_.pings, state_ = State::PingFields;
  }

  void InText(std::string_view line) {
    std::string_view key, value;
    if (IsHead(line)) Add(FindingKind::HeadInText, Quote(line));
    else if (SplitField(line, key, value) && IsAnyKey(key)) Add(FindingKind::FieldInText, Quote(line));
  }

  void EntryField(std::string_view key, std::string_view value) {
    if (key == "TITLE") {
      entry_.title = value;
      entry_.hasTitle = !value.empty();
    } else if (key == "DATE") {
      entry_.date = value;
      entry_.hasDate = !value.empty();
      const std::optional<std::uint64_t> moment = ParseMtDate(value);
      if (!moment && !value.empty()) return Add(FindingKind::BadDate, Text(value));
      if (!moment) return;
      ImportSummary& summary = result_.summary;
      if (summary.firstDate.empty() || *moment < firstMoment_) firstMoment_ = *moment, summary.firstDate = value;
      if (summary.lastDate.empty() || *moment > lastMoment_) lastMoment_ = *moment, summary.lastDate = value;
    } else if (key == "STATUS") {
      if (value != "Publish" && value != "Draft" && value != "Future") Add(FindingKind::BadStatus, Text(value));
    } else if (key == "ALLOW COMMENTS" || key == "ALLOW PINGS") {
      if (value != "0" && value != "1") Add(FindingKind::BadAllow, Text(std::string(key) + ": " + std::string(value)));
    } else if (key == "CATEGORY" || key == "PRIMARY CATEGORY") {
      if (!value.empty()) categories_.emplace(value);
    }
  }

  // A comment's or a ping's field; only its DATE has a form to keep.
  void DatedField(std::string_view key, std::string_view value) {
    if (key == "DATE" && !ParseMtDate(value)) Add(FindingKind::BadDate, Text(value));
  }

  std::string Over(const TargetBlogInfo& target, std::uint64_t actual, std::uint64_t limit, std::string_view sign) {
    std::string who(target.caption);
    if (!target.limits.limitsOf.empty() && target.limits.limitsOf != target.caption)
      who += " (" + std::string(target.limits.limitsOf) + ")";
    return who + ": " + Grouped(actual) + " " + std::string(sign) + " " + Grouped(limit);
  }

  // Bytes of the file as UTF-8 text; what is no character becomes U+FFFD.
  std::string Text(std::string_view bytes) {
    std::string out;
    if (decoder_) {
      decoder_->Append(bytes, out);
      return out;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
      const std::size_t length = Utf8CharacterLength(p, end);
      if (length == 0) out += kReplacementCharacterUtf8;
      else out.append(reinterpret_cast<const char*>(p), length);
      p += length ? length : 1;
    }
    return out;
  }

  // The start of a line, cut at a character, for a finding to show.
  std::string Quote(std::string_view line) {
    if (line.size() <= kQuotedBytes) return Text(line);
    std::size_t cut = 0;
    while (cut < kQuotedBytes) {
      std::size_t step = 1;
      if (decoder_) step = cp932::CharLengthAt(line, cut);
      else
        while (cut + step < line.size() && (static_cast<unsigned char>(line[cut + step]) & 0xC0) == 0x80) ++step;
      if (cut + step > kQuotedBytes) break;
      cut += step;
    }
    return Text(line.substr(0, cut)) + "…";
  }

  std::string TitleText() { return entry_.open ? Text(entry_.title) : std::string(); }

  void Add(FindingKind kind, std::string detail, std::uint64_t line = 0, bool ofEntry = true,
           std::optional<std::string> title = std::nullopt) {
    if (line == 0 && ofEntry) line = lineNumber_;
    std::uint64_t& count = result_.counts[static_cast<std::size_t>(kind)];
    ++count;
    (TextOf(kind).severity == Severity::Error ? result_.errors : result_.warnings) += 1;
    if (count > kFindingsKeptPerKind) return;
    result_.findings.push_back({kind, line, title ? std::move(*title) : ofEntry ? TitleText() : std::string(),
                                std::move(detail)});
  }

  const CheckOptions& options_;
  std::optional<ServiceAddress> source_;
  EncodingValidator validator_;
  std::optional<Cp932ToUtf8> decoder_;
  CheckResult& result_;
  std::vector<const TargetBlogInfo*> targets_;

  std::uint64_t lineNumber_ = 0;
  std::uint64_t lineBytes_ = 0;
  std::uint64_t invalid_ = 0;
  bool replaced_ = false;  // the line holds U+FFFD
  std::string kept_;
  LineEnds lineEnds_;

  State state_ = State::BetweenEntries;
  State closedText_ = State::Lost;
  std::uint64_t separatorLine_ = 0;
  std::uint64_t splitLine_ = 0;
  std::string splitTitle_;
  Entry entry_;
  std::unordered_map<std::string, std::uint64_t> seen_;  // title, LF and DATE of every dated entry: its first line
  std::unordered_set<std::string> categories_;
  std::uint64_t firstMoment_ = 0, lastMoment_ = 0;
};

// One reading of the file; false when it must be read again as code page 932.
bool ReadOnce(const std::filesystem::path& path, const CheckOptions& options, ImportEncoding encoding,
              CheckResult& result) {
  result = CheckResult{};
  InputFile file;
  std::error_code ignored;
  if (!file.Open(path) || std::filesystem::is_directory(path, ignored)) {
    result.outcome = CheckOutcome::Unreadable;
    result.failedPath = PathToUtf8(path);
    result.reason = SystemReason(file.error() ? file.error() : kErrorIsFolder);
    return true;
  }
  Checker checker(options, encoding, result);
  ImportLineReader reader(file, options.bufferSize);
  std::uint64_t bytes = 0;
  LinePiece piece;
  for (;;) {
    const PieceRead got = reader.Next(piece);
    if (got == PieceRead::End) break;
    if (got == PieceRead::Error) {
      result = CheckResult{};
      result.outcome = CheckOutcome::Unreadable;
      result.failedPath = PathToUtf8(path);
      result.reason = SystemReason(file.error());
      return true;
    }
    bytes += piece.bytes.size() + piece.terminated;
    if (!checker.Piece(piece)) return false;
  }
  checker.Finish(bytes);
  return true;
}

}  // namespace

void SourceImageList::Add(std::string_view address) {
  if (seen_.emplace(AddressKey(address)).second) addresses_.emplace_back(address);
}

void SourceImageList::Clear() {
  addresses_.clear();
  seen_.clear();
}

CheckResult CheckImportFile(const std::filesystem::path& path, const CheckOptions& options) {
  CheckResult result;
  if (options.images) options.images->Clear();
  if (ReadOnce(path, options, options.encoding.value_or(ImportEncoding::Utf8), result)) return result;
  if (options.images) options.images->Clear();
  ReadOnce(path, options, ImportEncoding::Cp932, result);
  return result;
}

std::vector<TargetBlog> DestinationsWithLimits() {
  std::vector<TargetBlog> targets;
  for (const TargetBlogInfo& row : TargetBlogRows())
    if (row.limits.any()) targets.push_back(row.target);
  return targets;
}
