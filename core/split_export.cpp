// The export's parts: the line pass's text cut into whole import files after an entry's end, renamed into place together.
#include "split_export.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "archive_merge.h"
#include "cp932_utf8.h"
#include "file_io.h"
#include "replacing_save.h"
#include "text_toolkit.h"

namespace fs = std::filesystem;

namespace {

// The export file's name before and from its extension: "divorez_uvodez" and ".txt".
constexpr std::string_view kStem = ExportFileName.substr(0, ExportFileName.rfind('.'));
constexpr std::string_view kExtension = ExportFileName.substr(kStem.size());

// Parts collect this much before they write. Measured on the merged file of a 5,000-page blog,
// the Shift_JIS export ran at 0.55 of `cat > tmp && mv` writing every 64 KB block as it came, at
// 0.95 collecting 1 MB per write: a write costs the system far more than the copy into memory.
constexpr std::size_t kPartBufferSize = 1 << 20;

// The number n when name is PartFileName(n, count) for some count, else 0.
std::size_t PartNumberOf(std::string_view name) {
  if (!name.starts_with(kStem) || !name.ends_with(kExtension) || name.size() < kStem.size() + 1 + kExtension.size()) return 0;
  const std::string_view digits = name.substr(kStem.size() + 1, name.size() - kStem.size() - 1 - kExtension.size());
  if (name[kStem.size()] != '-' || digits.size() < 3 || digits.size() > 9) return 0;
  return DecimalNumber(digits).value_or(0);
}

// A part being written: its save under a temporary name beside the part's name, and what it holds so far.
struct PartFile {
  ExportPart part;
  std::unique_ptr<ReplacingSave> save;
};

// An entry waits in memory until its part is settled; a larger one is settled at this size.
constexpr std::size_t kLargestPendingEntry = 4 << 20;

class PartWriter final : public ExportSink {
 public:
  // Every temporary file not renamed into place goes with its save, so no failure leaves one behind.
  PartWriter(const WorkingFolder& folder, SplitLimits limits, PartNaming naming, SplitExportResult& result)
      : folder_(folder), limits_(limits), naming_(naming), result_(result) {}

  // Lines with the entries that end in them: each whole entry goes where Line would put it,
  // but the stretches for one part go out in one write.
  bool Text(std::string_view run, std::span<const EntryEnd> ends, std::uint64_t openEnds) override {
    std::size_t at = 0, i = 0;
    if (inEntry_ && !ends.empty()) {  // an entry begun in an earlier run ends here
      if (!Line(run.substr(0, ends[0].end), ends[0].count, true)) return false;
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
    return at == run.size() && openEnds == 0 ? true : Line(run.substr(at), openEnds, false);
  }

  // Text after the last entry stays with the last part, as it would in the single export.
  bool Finish() {
    if (!Flush()) return false;
    if (files_.empty() && !NextPart()) return false;
    return Close(Current());
  }

  // Renames every part into place, then removes the parts of an earlier split.
  bool Commit() {
    // The names' width is known now: a folder in the place of a wider name fails before any rename.
    for (std::size_t i = 0; naming_ == PartNaming::Numbered && i < files_.size(); ++i) {
      std::string name = PartFileName(i + 1, files_.size());
      if (name == files_[i].part.name) continue;
      files_[i].part.name = std::move(name);
      if (!files_[i].save->Retarget(folder_.FileNamed(files_[i].part.name))) return Fail(*files_[i].save);
    }
    for (PartFile& file : files_) {
      if (!file.save->Commit()) return Fail(*file.save);
      result_.parts.push_back(file.part);
    }
    if (naming_ == PartNaming::Numbered) RemoveStaleParts();
    return true;
  }

  // The file that the export was writing, or was about to write: the one a failure names.
  std::string PartInProgress() const {
    if (naming_ == PartNaming::SingleFile) return std::string(ExportFileName);
    return files_.empty() ? PartFileName(1) : Current().part.name;
  }

 private:
  PartFile& Current() { return files_.back(); }
  const PartFile& Current() const { return files_.back(); }
  std::uint64_t PartBytes() { return files_.empty() ? 0 : Current().part.bytes; }

  // A piece of an entry. entryEnds: the "--------" lines an importer sees in it; endsEntry: the
  // last of its lines is one, so the part may end after it.
  bool Line(std::string_view text, std::uint64_t entryEnds, bool endsEntry) {
    if (!inEntry_) {
      inEntry_ = true;
      startsPart_ = limits_.maxEntries && !files_.empty() && Current().part.entries >= limits_.maxEntries;
      // Without a size limit, an entry that does not begin a part can only go to the current one.
      direct_ = !limits_.maxBytes && !startsPart_;
    }
    if (!direct_ && pending_.empty() && endsEntry) {
      // A whole entry at once: it goes where it fits without waiting in memory.
      if (!Settle(limits_.maxBytes && PartBytes() + text.size() >= limits_.maxBytes)) return false;
    }
    if (direct_) {
      if (!Write(text)) return false;
      Current().part.entries += entryEnds;
    } else {
      pending_.append(text);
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

  bool NextPart() {
    if (!files_.empty() && !Close(Current())) return false;
    PartFile file;
    file.part.name = naming_ == PartNaming::SingleFile ? std::string(ExportFileName) : PartFileName(files_.size() + 1);
    // A folder in a part's place fails here, before the renames, so that it cannot make the last
    // rename fail after the others were made.
    file.save = std::make_unique<ReplacingSave>(folder_.FileNamed(file.part.name), kPartBufferSize);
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

  // Every file of a part's form that is not a part now, in the order of the numbers.
  void RemoveStaleParts() {
    std::vector<std::pair<std::size_t, std::string>> stale;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_.path(), error)) {
      std::string name = PathToUtf8(entry.path().filename());
      const std::size_t number = PartNumberOf(name);
      std::error_code ignored;
      if (number == 0 || entry.symlink_status(ignored).type() != fs::file_type::regular) continue;
      if (number <= files_.size() && name == files_[number - 1].part.name) continue;
      stale.emplace_back(number, std::move(name));
    }
    std::sort(stale.begin(), stale.end());
    for (auto& [number, name] : stale) {
      if (RemoveName(folder_.FileNamed(name))) result_.removedStale.push_back(std::move(name));
    }
  }

  bool Fail(const ReplacingSave& save) {
    result_.outcome = ExportOutcome::Failed;
    result_.failedPath = PathToUtf8(save.target());
    result_.reason = save.Reason();
    result_.message = ExportFailedMessage(PathToUtf8(save.target().filename()));
    return false;
  }

  const WorkingFolder& folder_;
  SplitLimits limits_;
  PartNaming naming_;
  SplitExportResult& result_;
  std::vector<PartFile> files_;
  std::string pending_;  // the entry so far, until it is known which part it goes to
  std::uint64_t pendingEntries_ = 0;
  bool inEntry_ = false;
  bool startsPart_ = false;  // the entry, if it is one, begins the next part
  bool direct_ = false;      // the entry's part is settled: its lines go straight there
};

SplitExportResult Split(const WorkingFolder& folder, const TargetBlogInfo& destination, SplitLimits limits,
                        PartNaming naming, std::size_t blockSize, const LineRewrite& rewrite) {
  SplitExportResult result{ExportOutcome::Exported, {}, {}, {}, {}, {}, {}};
  PartWriter writer(folder, limits, naming, result);
  const auto fail = [&](ExportOutcome outcome, const fs::path& path, std::string reason) {
    result.outcome = outcome;
    result.failedPath = PathToUtf8(path);
    result.reason = std::move(reason);
    result.message = outcome == ExportOutcome::Failed ? ExportFailedMessage(writer.PartInProgress()) : ExportMessage(outcome);
    return result;
  };
  // Said of the folder itself: "no merged file" would send the user to merge again, in vain.
  if (const int error = folder.Check()) return fail(ExportOutcome::Failed, folder.path(), SystemReason(error));
  // The merged file is opened before anything else is touched.
  const fs::path mergedPath = folder.FileNamed(MergedFileName);
  InputFile merged;
  // Only a regular file is read: a FIFO or a device at that name would keep the export waiting.
  if (!merged.OpenRegularFile(mergedPath))
    return fail(ExportOutcome::NoMergedFile, mergedPath, SystemReason(merged.error()));
  std::optional<Cp932ToUtf8> decoder;
  if (destination.charset == ExportCharset::Utf8) {
    decoder.emplace();
    if (!decoder->ok()) return fail(ExportOutcome::Failed, folder.FileNamed(writer.PartInProgress()), decoder->error());
  }

  // The merged file is code page 932 already: the Shift_JIS lines go out as they came in.
  const LinePassResult pass =
      RunExportLinePass(merged, decoder ? &*decoder : nullptr, destination.terminator, rewrite, writer, blockSize);
  if (pass.outcome == LinePassResult::WriteFailed) return result;
  if (pass.outcome == LinePassResult::ReadFailed || !merged.Close())
    return fail(ExportOutcome::Failed, mergedPath, SystemReason(merged.error()));
  if (!writer.Finish() || !writer.Commit()) return result;
  result.message = ExportMessage(ExportOutcome::Exported);
  result.unconverted = {pass.unconverted, pass.firstUnconvertedLine};
  return result;
}

}  // namespace

std::string PartFileName(std::size_t number, std::size_t count) {
  std::string digits = std::to_string(number);
  const std::size_t width = std::max<std::size_t>(3, std::to_string(std::max(number, count)).size());
  digits.insert(0, width - digits.size(), '0');
  return std::string(kStem) + "-" + digits + std::string(kExtension);
}

SplitExportResult ExportRowInParts(const WorkingFolder& folder, const TargetBlogInfo& destination, SplitLimits limits,
                                   PartNaming naming, std::size_t blockSize, const LineRewrite& rewrite) {
  return Split(folder, destination, naming == PartNaming::SingleFile ? SplitLimits{} : limits, naming, blockSize, rewrite);
}

SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, const WorkingFolder& folder,
                                         std::size_t blockSize, const LineRewrite& rewrite) {
  const TargetBlogInfo* info = TargetBlogInfoFor(target);
  if (!info) return {ExportOutcome::NoTarget, ExportMessage(ExportOutcome::NoTarget), {}, {}, {}, {}, {}};
  return ExportRowInParts(folder, *info, limits, PartNaming::Numbered, blockSize, rewrite);
}

SplitExportResult ExportForTargetInParts(TargetBlog target, SplitLimits limits, std::size_t blockSize,
                                         const LineRewrite& rewrite) {
  return ExportForTargetInParts(target, limits, WorkingFolder::Current(), blockSize, rewrite);
}
