// Each page read with TextLineReader, its src= found with a memchr search for "=", the whole saved through ReplacingSave.
#include "archive_merge.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "cp932.h"
#include "export_line_pass.h"
#include "file_io.h"
#include "message.h"
#include "replacing_save.h"
#include "section_heads.h"
#include "text_line_reader.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Calls emit with consecutive pieces of the rewritten line, so the merge can write them
// straight into its output buffer and AbsolutizeSrcInto can append them to a string.
//
// The search looks for "=" with memchr and checks "src" before it; only then does it make
// sure the "s" starts a character. A byte below 0x40 is never a trail byte, so it always
// stands alone: stepping starts after the last such byte before the match, which keeps the
// stepping short on HTML and linear on any line.
//
// The inserted address is not searched again. In an address without "src=" the search would
// find nothing, since no match can run on from it into the "/" after it; an address with
// "src=" would otherwise be inserted again and again without end.
template <typename Emit>
void ForEachAbsolutizedPiece(std::string_view line, std::string_view sourceBaseUrl, Emit&& emit) {
  const char* const data = line.data();
  const std::size_t size = line.size();
  std::size_t copied = 0;    // bytes of line already emitted
  std::size_t boundary = 0;  // a character boundary: the search goes on from here
  while (boundary + 4 <= size) {
    const void* found = std::memchr(data + boundary + 3, '=', size - boundary - 3);
    if (!found) break;
    const auto equals = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    const std::size_t k = equals - 3;
    if (std::memcmp(data + k, "src", 3) != 0) {
      // "=" is below 0x40, so it is a character of its own and the next byte is a boundary.
      boundary = equals + 1;
      continue;
    }
    std::size_t step = boundary;
    for (std::size_t j = k; j > boundary; --j) {
      if (static_cast<unsigned char>(data[j - 1]) < 0x40) {
        step = j;
        break;
      }
    }
    while (step < k) step += cp932::CharLengthAt(line, step);
    if (step != k) {  // the "s" is the trail byte of a double-byte character
      boundary = step;
      continue;
    }
    const std::size_t passedOver = k + 4;
    if (passedOver >= size) break;
    const std::size_t next = passedOver + cp932::CharLengthAt(line, passedOver);
    // "//host/..." names its host already: only an address from the root gets the base.
    if (next < size && data[next] == '/' && !(next + 1 < size && data[next + 1] == '/')) {
      emit(line.substr(copied, next - copied));
      emit(sourceBaseUrl);
      copied = next;
    }
    boundary = next;
  }
  emit(line.substr(copied));
}

MergeResult Failure(std::string failedPath, std::string reason, std::vector<PageFinding>& findings) {
  MergeResult result{MergeOutcome::Failed,
                     JoinMessageLines({"パイルダー・オン！出来なかったぜ。", "気合を入れてもう一度パイルダー・オン！だ。"}),
                     std::move(failedPath), std::move(reason), {}, 0, {}, {}};
  result.findings = std::move(findings);
  return result;
}

}  // namespace

void AbsolutizeSrcInto(std::string_view line, std::string_view sourceBaseUrl, std::string& out) {
  ForEachAbsolutizedPiece(line, sourceBaseUrl, [&out](std::string_view piece) { out.append(piece); });
}

std::string AbsolutizeSrc(std::string_view line, std::string_view sourceBaseUrl) {
  std::string out;
  out.reserve(line.size());
  AbsolutizeSrcInto(line, sourceBaseUrl, out);
  return out;
}

MergeResult MergeArchivePages(const ArchivePageList& list, std::string_view sourceBaseUrl, const WorkingFolder& folder) {
  if (list.Count() == 0) return {MergeOutcome::NoFiles, "ファイルを選んでくれなきゃ出来ないぜ！", {}, {}, {}, 0, {}, {}};
  // Said of the folder itself: the merged file's name in a folder that is not there would hide the cause.
  std::vector<PageFinding> findings;
  if (const int error = folder.Check()) return Failure(PathToUtf8(folder.path()), SystemReason(error), findings);

  // Written under a temporary name and renamed over the merged file only once every page is
  // in: a merge that fails or is interrupted leaves an earlier merged file as it was.
  ReplacingSave save(folder.FileNamed(MergedFileName));
  const auto saveFailure = [&] { return Failure(PathToUtf8(save.target()), save.Reason(), findings); };
  if (!save.Open()) return saveFailure();
  OutputFile& merged = save.output();

  std::string_view line;
  // One reader and its buffer for all pages: a fresh buffer per page would cost more than
  // the reading of a small page.
  InputFile page;
  TextLineReader reader(page, kTextLineBlockSize, LineEndRule::CrLfCrOrLf);
  PageWatch watch;
  reader.WatchBlocks([&watch](std::string_view block) { watch.Block(block); });
  // Each file read so far, by its identity: the list index it was first read at and how often.
  std::map<FileIdentity, std::pair<std::size_t, std::size_t>> read;
  std::uint64_t entries = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const std::string pagePath = list.PagePathAt(i);
    const auto pageFailure = [&](int error) { return Failure(pagePath, SystemReason(error), findings); };
    // The system would stop the name at a NUL byte and open some other file.
    if (pagePath.find('\0') != std::string::npos) return pageFailure(kErrorBadName);
    // A FIFO or a device would block the merge, or never end.
    if (!page.OpenRegularFile(folder.Resolve(PathFromUtf8(pagePath)))) return pageFailure(page.error());
    // A file whose identity the system cannot tell is taken as one of its own.
    if (FileIdentity identity; page.Identity(identity)) ++read.try_emplace(identity, i, 0).first->second.second;
    reader.Restart();
    watch.Start();
    for (;;) {
      const LineRead got = reader.ReadTextLineView(line);
      if (got == LineRead::End) break;
      if (got == LineRead::Error) return pageFailure(page.error());
      watch.Line(line);
      // The service renders "-----" and the next head on one line; importers read them on two.
      if (const std::string_view head = GluedSectionHead(line); !head.empty()) {
        merged.Write("-----\r\n");  // a failure sticks and shows at the line's own write below
        line = head;
      }
      bool endsEntry = false;
      entries += EntryEndsIn(line, endsEntry);
      bool written = true;
      ForEachAbsolutizedPiece(line, sourceBaseUrl,
                              [&](std::string_view piece) { written = merged.Write(piece) && written; });
      if (!written || !merged.Write(kLineEnd)) return saveFailure();
    }
    if (!page.Close()) return pageFailure(page.error());
    watch.Finish(pagePath, findings);
  }
  if (!save.Commit()) return saveFailure();
  MergeResult done{MergeOutcome::Merged, "無事、パイルダー・オン！出来ましたよ。", {}, {}, PathToUtf8(save.target()), 0, {}, {}};
  done.findings = std::move(findings);
  done.entries = entries;
  std::vector<std::size_t> again;
  for (const auto& [identity, seen] : read)
    if (seen.second > 1) again.push_back(seen.first);
  std::sort(again.begin(), again.end());
  for (const std::size_t first : again) done.mergedAgain.push_back(list.PagePathAt(first));
  return done;
}
