// ExportForTargetInParts: the export written as several whole import files, cut only after an entry's end.
#include "split_export.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "archive_merge.h"
#include "cp932_utf8.h"
#include "crlf_scan.h"
#include "export_lines.h"
#include "file_io.h"
#include "input_windows.h"
#include "mt_format.h"
#include "replacing_save.h"
#include "text_line_reader.h"

namespace fs = std::filesystem;

namespace {

// A part being written: its save under a temporary name beside the part's name, and what it holds so far.
struct PartFile {
  ExportPart part;
  std::unique_ptr<ReplacingSave> save;
};

// The number n when name is exactly PartFileName(n), else 0.
std::size_t PartNumberOf(std::string_view name) {
  const std::string_view stem = ExportFileName.substr(0, ExportFileName.rfind('.'));
  const std::string_view extension = ExportFileName.substr(stem.size());
  if (!name.starts_with(stem) || !name.ends_with(extension) || name.size() < stem.size() + 1 + extension.size()) return 0;
  const std::string_view digits = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - extension.size());
  if (name[stem.size()] != '-' || digits.empty() || digits.size() > 9) return 0;
  std::size_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number > 0 && PartFileName(number) == name ? number : 0;
}

// Where an entry ends in a run of lines: the offset after its "--------" line, and the
// "--------" lines an importer sees in it.
struct EntryEnd {
  std::size_t end;
  std::uint64_t count;
};

// An entry waits in memory until its part is settled; a larger one is settled at this size.
constexpr std::size_t kLargestPendingEntry = 4 << 20;

class PartWriter {
 public:
  // Every temporary file not renamed into place goes with its save, so no failure leaves one behind.
  PartWriter(SplitLimits limits, SplitExportResult& result, const WorkingFolder& folder)
      : limits_(limits), result_(result), folder_(folder) {}

  // A line of the export and its terminator. entryEnds: the "--------" lines an importer sees
  // in it; endsEntry: the last of its lines is one, so the part may end after it.
  bool Line(std::string_view text, std::string_view terminator, std::uint64_t entryEnds, bool endsEntry) {
    if (!inEntry_) {
      inEntry_ = true;
      startsPart_ = limits_.maxEntries && !files_.empty() && Current().part.entries >= limits_.maxEntries;
    }
    if (!direct_ && pending_.empty() && endsEntry) {
      // A whole entry at once (the usual case): it goes where it fits without waiting in memory.
      if (!Settle(limits_.maxBytes && PartBytes() + text.size() + terminator.size() >= limits_.maxBytes)) return false;
    }
    if (direct_) {
      if (!Write(text) || !Write(terminator)) return false;
      Current().part.entries += entryEnds;
    } else {
      pending_.append(text).append(terminator);
      pendingEntries_ += entryEnds;
      // Where the entry goes is settled once it outgrows the room beside the part's others, or
      // the memory that an entry may take while it waits.
      const bool outgrows = limits_.maxBytes && PartBytes() + pending_.size() >= limits_.maxBytes;
      if ((outgrows || pending_.size() >= kLargestPendingEntry) && !Settle(outgrows)) return false;
    }
    if (endsEntry) {
      if (!direct_ && !Settle(false)) return false;
      inEntry_ = direct_ = false;
    }
    return true;
  }

  // Lines that the export writes as they are, with the entries that end in them: each whole entry
  // goes where Line would put it, but the stretches for one part go out in one write.
  bool Run(std::string_view run, const std::vector<EntryEnd>& ends, std::uint64_t openEnds) {
    std::size_t at = 0, i = 0;
    if (inEntry_ && !ends.empty()) {  // an entry begun in an earlier run ends here
      if (!Line(run.substr(0, ends[0].end), {}, ends[0].count, true)) return false;
      at = ends[0].end;
      i = 1;
    }
    std::size_t stretch = at;  // the start of what goes to the current part but is not written yet
    for (; i < ends.size(); ++i) {
      const std::uint64_t size = ends[i].end - at;
      const bool hasPart = !files_.empty();
      const std::uint64_t entries = hasPart ? Current().part.entries : 0;
      const bool startsPart = limits_.maxEntries && hasPart && entries >= limits_.maxEntries;
      const bool outgrows = limits_.maxBytes && PartBytes() + size >= limits_.maxBytes;
      if (startsPart || (outgrows && entries > 0)) {
        if (!WriteStretch(run.substr(stretch, at - stretch)) || !NextPart()) return false;
        stretch = at;
      }
      if (files_.empty() && !NextPart()) return false;
      Current().part.bytes += size;
      Current().part.entries += ends[i].count;
      at = ends[i].end;
    }
    if (!WriteStretch(run.substr(stretch, at - stretch))) return false;
    return at == run.size() && openEnds == 0 ? true : Line(run.substr(at), {}, openEnds, false);
  }

  // Text after the last entry stays with the last part, as it would in the single export.
  bool Finish() {
    if (!Flush()) return false;
    if (files_.empty() && !NextPart()) return false;
    return Close(Current());
  }

  // Renames every part into place, then removes the parts of an earlier, longer split.
  bool Commit() {
    for (PartFile& file : files_) {
      if (!file.save->Commit()) return Fail(*file.save);
      result_.parts.push_back(file.part);
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_.path(), error)) {
      const std::string name = PathToUtf8(entry.path().filename());
      std::error_code ignored;
      if (PartNumberOf(name) > files_.size() && entry.symlink_status(ignored).type() == fs::file_type::regular) {
        if (fs::remove(entry.path(), ignored)) result_.removedStale.push_back(name);
      }
    }
    return true;
  }

 private:
  PartFile& Current() { return files_.back(); }
  std::uint64_t PartBytes() { return files_.empty() ? 0 : Current().part.bytes; }

  bool NextPart() {
    if (!files_.empty() && !Close(Current())) return false;
    PartFile file;
    file.part.name = PartFileName(files_.size() + 1);
    // As large as the blocks read. A folder in a part's place fails here, before the renames, so
    // that it cannot make the last rename fail after the others were made.
    file.save = std::make_unique<ReplacingSave>(folder_.FileNamed(file.part.name), kCopyBlockSize);
    const bool opened = file.save->Open();
    files_.push_back(std::move(file));
    if (!opened) return Fail(*Current().save);
    return true;
  }

  // Bytes already counted in the current part's size.
  bool WriteStretch(std::string_view text) {
    if (text.empty() || Current().save->output().Write(text)) return true;
    return Fail(*Current().save);
  }

  bool Write(std::string_view text) {
    if (files_.empty() && !NextPart()) return false;
    Current().part.bytes += text.size();
    if (!Current().save->output().Write(text)) return Fail(*Current().save);
    return true;
  }

  // The entry so far goes to its part, the next one when the part is full, and the rest follows it there.
  bool Settle(bool outgrows) {
    const bool partHasEntries = !files_.empty() && Current().part.entries > 0;
    if ((startsPart_ || (outgrows && partHasEntries)) && !NextPart()) return false;
    direct_ = true;
    return Flush();
  }

  bool Flush() {
    if (pending_.empty()) return true;
    if (!Write(pending_)) return false;
    Current().part.entries += pendingEntries_;
    pending_.clear();
    pendingEntries_ = 0;
    return true;
  }

  bool Close(PartFile& file) {
    // Only an entry that is larger than the limit alone makes a part reach it.
    file.part.oversized = limits_.maxBytes && file.part.bytes >= limits_.maxBytes;
    // Closed now, so that a split into thousands of parts does not hold thousands of files open;
    // Commit renames it later.
    if (file.save->output().Close()) return true;
    return Fail(*file.save);
  }

  bool Fail(const ReplacingSave& save) {
    result_.outcome = ExportOutcome::Failed;
    result_.failedPath = PathToUtf8(save.target());
    result_.reason = save.Reason();
    return false;
  }

  SplitLimits limits_;
  SplitExportResult& result_;
  const WorkingFolder& folder_;
  std::vector<PartFile> files_;
  std::string pending_;  // the entry so far, until it is known which part it goes to
  std::uint64_t pendingEntries_ = 0;
  bool inEntry_ = false;
  bool startsPart_ = false;  // the entry, if it is one, begins the next part
  bool direct_ = false;      // the entry's part is settled: its lines go straight there
};

// The merged file's lines end at CR LF or CR, the importers' at LF: a line of a page that had LF
// line ends holds several of the importers' lines. Counts those that are "--------", and says
// whether the last one that is not blank is.
std::uint64_t EntryEndsIn(std::string_view line, bool& endsEntry) {
  if (line.find('\n') == std::string_view::npos) return endsEntry = line == mt::kEntryEnd;
  std::uint64_t ends = 0;
  endsEntry = false;
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t end = line.find('\n', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view piece = line.substr(start, end - start);
    if (piece == mt::kEntryEnd) ++ends, endsEntry = true;
    else if (piece.find_first_not_of(" \t") != std::string_view::npos) endsEntry = false;
    start = end + 1;
  }
  return ends;
}

enum class LinesOutcome { Copied, ReadFailed, WriteFailed };

// UTF-8 parts: every line decoded, LF after it, as the single export writes them.
LinesOutcome WriteDecodedLines(InputFile& merged, Cp932ToUtf8& decoder, PartWriter& writer, std::size_t blockSize) {
  TextLineReader reader(merged, blockSize);
  std::string_view line;
  std::string text;
  for (;;) {
    const LineRead got = reader.ReadTextLineView(line);
    if (got == LineRead::End) return LinesOutcome::Copied;
    if (got == LineRead::Error) return LinesOutcome::ReadFailed;
    text.clear();
    decoder.Append(line, text);
    bool endsEntry = false;
    const std::uint64_t entryEnds = EntryEndsIn(line, endsEntry);
    if (!writer.Line(text, "\n", entryEnds, endsEntry)) return LinesOutcome::WriteFailed;
  }
}

// Shift_JIS parts: the merged file's bytes as they are, LF after a CR that has none and CR LF after
// a last line that has no terminator, as the single export writes them. Runs of lines go to the
// parts whole; a run ends where a part may end, after a "--------" line. The file is read in
// mapped windows where it can be, as the single export reads it; a line cut by a window's end
// is joined in a buffer of blockSize, and a line longer than that goes on in pieces.
class CrLfSpans {
 public:
  CrLfSpans(PartWriter& writer, std::size_t blockSize)
      : writer_(writer), capacity_(std::max<std::size_t>(blockSize, 2)), buffer_(new char[capacity_]) {}

  LinesOutcome Copy(InputFile& merged) {
    InputWindows windows(merged, capacity_, capacity_ >= kCopyMapSize ? kCopyMapSize : 0);
    for (;;) {
      const char* window = nullptr;
      const std::ptrdiff_t got = windows.Next(window);
      if (got < 0) return LinesOutcome::ReadFailed;
      if (got == 0) return Last() ? LinesOutcome::Copied : LinesOutcome::WriteFailed;
      if (!Window(window, static_cast<std::size_t>(got))) return LinesOutcome::WriteFailed;
    }
  }

 private:
  bool Window(const char* window, std::size_t size) {
    std::size_t at = 0;
    // The line begun in the last window ends in this one: joined in the buffer, up to its terminator.
    while (kept_ > 0 && at < size) {
      std::size_t take;
      bool known;  // the joined bytes end in a whole line terminator
      if (buffer_[kept_ - 1] == '\r') {
        take = window[at] == '\n' ? 1 : 0;
        known = true;
      } else if (const auto* cr = static_cast<const char*>(std::memchr(window + at, '\r', size - at))) {
        const std::size_t crAt = static_cast<std::size_t>(cr - window);
        known = crAt + 1 < size;
        take = crAt + 1 - at + (known && window[crAt + 1] == '\n');
      } else {
        take = size - at;
        known = false;
      }
      if (take > capacity_ - kept_) {
        take = capacity_ - kept_;
        known = false;
      }
      std::memcpy(buffer_.get() + kept_, window + at, take);
      at += take;
      if (!Joined(kept_ + take, known)) return false;
    }
    if (at == size) return true;
    // The window's whole lines go on from where they stand; the unfinished last one waits in the buffer.
    std::size_t lineStart = 0;
    if (!Block(window + at, size - at, false, static_cast<std::size_t>(-1), lineStart)) return false;
    for (at += lineStart; at < size;) {
      const std::size_t take = std::min(size - at, capacity_ - kept_);
      std::memcpy(buffer_.get() + kept_, window + at, take);
      at += take;
      if (!Joined(kept_ + take, false)) return false;
    }
    return true;
  }

  // The buffer holds size bytes; what Block leaves of them stays at its start.
  bool Joined(std::size_t size, bool atEnd) {
    std::size_t lineStart = 0;
    if (!Block(buffer_.get(), size, atEnd, capacity_, lineStart)) return false;
    kept_ = size - lineStart;
    std::memmove(buffer_.get(), buffer_.get() + lineStart, kept_);
    return true;
  }

  // The line left in the buffer at the file's end, with the terminator it lacks.
  bool Last() {
    std::size_t lineStart = 0;
    return Block(buffer_.get(), kept_, true, capacity_, lineStart);
  }

  // Hands on the whole lines of [data, size), which starts at a line's start (or a piece's), and
  // sets lineStart where the unfinished line begins. atEnd: nothing follows, or (for a CR at the
  // end) no LF. A line that fills capacity goes on as a piece.
  bool Block(const char* data, std::size_t size, bool atEnd, std::size_t capacity, std::size_t& lineStart) {
    const std::string_view bytes(data, size);
    std::size_t run = 0;
    lineStart = 0;
    std::uint64_t openEnds = 0;  // "--------" lines in the run after its last entry's end
    // The run's whole lines, which the export writes as they are, go on in one piece.
    const auto handRun = [&](std::size_t end) {
      const bool written = writer_.Run(bytes.substr(run, end - run), ends_, openEnds);
      run = end;
      ends_.clear();
      openEnds = 0;
      return written;
    };
    // A line whose export differs from its bytes goes on by itself, after the run before it.
    const auto handLine = [&](std::size_t end, std::string_view added, std::uint64_t lineEnds, bool endsEntry) {
      if (!handRun(lineStart)) return false;
      const bool written = writer_.Line(bytes.substr(lineStart, end - lineStart), added, lineEnds, endsEntry);
      run = end;
      return written;
    };
    // Where the scan stopped: no CR and no "--------" begins in the line before it, so neither
    // is searched for there again (a page with LF line ends is one long line).
    std::size_t scanned = 0;
    // Only a whole line can be an entry's end, and only one that holds eight hyphens is looked at.
    const auto entryEnds = [&](std::size_t end, bool& endsEntry) -> std::uint64_t {
      endsEntry = false;
      const std::string_view line = bytes.substr(lineStart, end - lineStart);
      if (std::exchange(continued_, false)) return 0;
      const std::size_t first = line.find(mt::kEntryEnd, scanned - lineStart);
      if (first == std::string_view::npos) return 0;
      // The LF-ended pieces before the one that holds the first "--------" hold none.
      const std::size_t lf = line.rfind('\n', first);
      return EntryEndsIn(line.substr(lf == std::string_view::npos ? 0 : lf + 1), endsEntry);
    };
    for (;;) {
      scanned = lineStart;
      if (!continued_) {
        // Lines that end in CR LF and hold no "--------" go on with the run as they are: the scan
        // passes them 64 bytes a step, and the next line starts after the last CR LF it passed.
        const char* next = nullptr;
        const char* stop = SkipPlainCrLfText(data + lineStart, data + size, mt::kEntryEnd, next);
        // A step that ends between a CR and its LF names the next line's start after its stop.
        lineStart = static_cast<std::size_t>(next - data);
        scanned = std::max(static_cast<std::size_t>(stop - data), lineStart);
      }
      const auto* cr = static_cast<const char*>(std::memchr(data + scanned, '\r', size - scanned));
      if (!cr) break;
      const auto at = static_cast<std::size_t>(cr - data);
      if (at + 1 == size && !atEnd) break;  // its LF, if any, comes with the next bytes
      const bool crLf = at + 1 < size && data[at + 1] == '\n';
      bool endsEntry = false;
      const std::uint64_t lineEnds = entryEnds(at, endsEntry);
      const std::size_t next = at + (crLf ? 2 : 1);
      if (!crLf) {
        if (!handLine(next, "\n", lineEnds, endsEntry)) return false;
      } else if (endsEntry) {
        ends_.push_back({next - run, openEnds + lineEnds});
        openEnds = 0;
      } else {
        openEnds += lineEnds;
      }
      lineStart = next;
    }
    if (atEnd && (lineStart < size || continued_)) {  // a last line with no terminator
      bool endsEntry = false;
      const std::uint64_t lineEnds = entryEnds(size, endsEntry);
      if (!handLine(size, "\r\n", lineEnds, endsEntry)) return false;
      lineStart = size;
    }
    if (!handRun(lineStart)) return false;
    if (size - lineStart == capacity) {
      // A line longer than the buffer goes on in pieces; a CR at the end waits to see its LF.
      const std::size_t cut = data[size - 1] == '\r' ? size - 1 : size;
      if (!handLine(cut, {}, 0, false)) return false;
      lineStart = cut;
      continued_ = true;
    }
    return true;
  }

  PartWriter& writer_;
  std::size_t capacity_;
  // Left uninitialised: it holds only a line cut by a window's edge, so most of it is never touched.
  std::unique_ptr<char[]> buffer_;
  std::size_t kept_ = 0;       // bytes of an unfinished line at the buffer's start
  bool continued_ = false;     // the first line handed on next began in an earlier piece
  std::vector<EntryEnd> ends_;  // the entries that end in the run of lines not yet handed on
};

}  // namespace

std::string PartFileName(std::size_t number) {
  const std::string_view stem = ExportFileName.substr(0, ExportFileName.rfind('.'));
  std::string digits = std::to_string(number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return std::string(stem) + "-" + digits + std::string(ExportFileName.substr(stem.size()));
}

namespace {

SplitExportResult Split(TargetBlog target, SplitLimits limits, const WorkingFolder& folder, std::size_t blockSize) {
  SplitExportResult result{ExportOutcome::Exported, {}, {}, {}, {}, {}};
  const auto fail = [&result](ExportOutcome outcome, const fs::path& path, std::string reason) {
    result.outcome = outcome;
    result.failedPath = PathToUtf8(path);
    result.reason = std::move(reason);
    return result;
  };
  const TargetBlogInfo* info = TargetBlogInfoFor(target);
  if (!info) {
    result.outcome = ExportOutcome::NoTarget;
    return result;
  }
  if (const int error = folder.Check()) return fail(ExportOutcome::Failed, folder.path(), SystemReason(error));
  const fs::path mergedPath = folder.FileNamed(MergedFileName);
  InputFile merged;
  // Only a regular file is read: a FIFO or a device at that name would keep the export waiting.
  if (!merged.OpenRegularFile(mergedPath))
    return fail(ExportOutcome::NoMergedFile, mergedPath, SystemReason(merged.error()));
  std::optional<Cp932ToUtf8> decoder;
  if (info->charset == ExportCharset::Utf8) {
    decoder.emplace();
    if (!decoder->ok()) return fail(ExportOutcome::Failed, folder.FileNamed(ExportFileName), decoder->error());
  }

  PartWriter writer(limits, result, folder);
  const LinesOutcome copied =
      decoder ? WriteDecodedLines(merged, *decoder, writer, blockSize) : CrLfSpans(writer, blockSize).Copy(merged);
  if (copied == LinesOutcome::WriteFailed) return result;
  if (copied == LinesOutcome::ReadFailed || !merged.Close())
    return fail(ExportOutcome::Failed, mergedPath, SystemReason(merged.error()));
  if (writer.Finish()) writer.Commit();
  return result;
}

}  // namespace

SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, const WorkingFolder& folder,
                                         std::size_t blockSize) {
  SplitExportResult result = Split(target, limits, folder, blockSize);
  result.message = ExportMessage(result.outcome);
  return result;
}

SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, std::size_t blockSize) {
  return ExportForTargetInParts(target, limits, WorkingFolder::Current(), blockSize);
}
