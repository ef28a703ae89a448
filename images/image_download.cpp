// DownloadImages: every listed image address fetched politely into a folder, each accepted file recorded in the folder's manifest.
#include "image_download.h"

#include <unordered_set>

#include "file_io.h"
#include "file_sink.h"
#include "folders_inside.h"
#include "flat_image_names.h"
#include "image_acceptance.h"
#include "image_addresses.h"
#include "image_manifest.h"
#include "image_map.h"
#include "mirror_path.h"
#include "replacing_save.h"
#include "run_lock.h"
#include "server_silence.h"

namespace fs = std::filesystem;

namespace {

bool StillThere(const fs::path& file, std::uint64_t size) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  return !error && fs::is_regular_file(status) && fs::file_size(file, error) == size && !error;
}

std::string FailureWords(const FetchResult& result) {
  const HttpResponse& response = result.response;
  if (response.failure == HttpFailure::None) return "status " + std::to_string(response.status);
  std::string words = response.failureText.empty() ? "no answer" : response.failureText;
  if (result.tries > 1) words += " (" + std::to_string(result.tries) + " tries)";
  return words;
}

}  // namespace

std::string FolderWriteFailureText(const ImageDownloadResult& result, const std::string& folder) {
  const std::string& path = result.failedPath;
  std::string text = "書き込めません / cannot write " + path + ": " + result.reason + "\n";
  if (result.linkInTheWay)
    return text + "リンク " + path + " を取り除くか別のフォルダを指定してから、同じコマンドをもう一度実行すると、止まったところから続けます。\n" +
           "Remove the link " + path + " (or download into another folder), then run the same command again to go on where it stopped.\n";
  return text + "フォルダ " + folder + " に空きを作るか書き込めるようにしてから、同じコマンドをもう一度実行すると、止まったところから続けます。\n" +
         "Free space in the folder " + folder + " (or make it writable), then run the same command again to go on where it stopped.\n";
}

std::size_t RemoveLeftTemporaryFiles(const fs::path& folder) {
  std::size_t removed = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || !IsReplacingSaveTemporaryName(PathToUtf8(it->path().filename()))) continue;
    if (RemoveName(it->path())) ++removed;
  }
  return removed;
}

ImageDownloadResult DownloadImages(const std::vector<std::string>& addresses, const fs::path& folder,
                                   PoliteFetcher& fetcher, DownloadProgress& progress, ImageLayout layout,
                                   const std::function<bool()>& stopRequested, const AddressRefusal& refusal) {
  ImageDownloadResult result;
  const auto stop = [&result](const fs::path& path, std::string reason) {
    result.linkInTheWay = reason == SystemReason(kLinkInTheWayError);
    result.failedPath = PathToUtf8(path);
    result.reason = std::move(reason);
    return result;
  };
  if (const std::error_code error = MakeFolders(folder)) return stop(folder, SystemReason(error));
  FolderRunLock lock;
  const RunLockResult locked = lock.Take(folder);
  if (locked.outcome == RunLockOutcome::Busy) result.refusal = locked.message;
  if (locked.outcome != RunLockOutcome::Taken)
    return stop(locked.failedPath.empty() ? folder : PathFromUtf8(locked.failedPath), locked.reason);
  // Only now: another run's temporary files are its own.
  RemoveLeftTemporaryFiles(folder);

  const fs::path manifestPath = folder / PathFromUtf8(ImageManifestName);
  ImageManifest manifest;
  std::string reason;
  // Written whole again first: a line cut short by a killed run goes before anything is appended.
  if (!manifest.Read(folder, reason)) return stop(manifestPath, reason);
  if (manifest.layout() && *manifest.layout() != layout) {
    result.folderLayout = manifest.layout();
    return stop(folder, std::string(FolderLayoutConflictText(*manifest.layout() == ImageLayout::Flat)));
  }
  manifest.SetLayout(layout);
  if (!manifest.Save(folder, reason)) return stop(manifestPath, reason);
  ImageManifestAppender appender;
  if (!appender.Open(folder)) return stop(manifestPath, SystemReason(appender.error()));

  const bool flat = layout == ImageLayout::Flat;
  MirrorPaths paths;
  FlatImageNames names;
  for (const std::string_view own : {ImageManifestName, ImageMapName, RunLockName}) {
    paths.Reserve(own);
    names.Reserve(own);
  }
  // A flat folder's files by their bytes (SHA-256 and size): the same image under a second address is that file.
  std::unordered_map<std::string, std::string> pathOfContent;
  const auto contentKey = [](const ImageRecord& record) { return record.sha256 + "/" + std::to_string(record.size); };
  // The saved files keep their paths first. A record whose path cannot be the address's file (the
  // manifest's own name, a file in another's folder, a hand-edited line) is not believed: its address
  // gets a path of its own, instead of failing on every run.
  std::unordered_set<std::string> notBelieved;
  for (const bool saved : {true, false}) {
    for (const ImageRecord& record : manifest.records()) {
      if (record.path.empty() || (record.state == ImageState::Saved) != saved) continue;
      if (flat) names.Keep(record.address, record.path);
      else if (!paths.Keep(record.address, record.path)) notBelieved.insert(AddressKey(record.address));
      if (flat && saved) pathOfContent.emplace(contentKey(record), record.path);
    }
  }
  result.started = true;
  std::unordered_set<fs::path::string_type> madeFolders;
  ServerSilence silence;
  // A file that cannot be written in the folder stops the run: the next one would fail the same way
  // (a full disk, the file-size limit, no permission), and each would cost a request for nothing.
  const auto writeFailed = [&](std::size_t index, const std::string& address, const fs::path& path, std::string why) {
    progress.Finished(address, FileState::Failed, 0, why);
    result.writeFailed = true;
    result.linkInTheWay = why == SystemReason(kLinkInTheWayError);
    result.notTried = addresses.size() - index - 1;
    result.failedPath = PathToUtf8(path);
    result.reason = std::move(why);
  };

  for (std::size_t index = 0; index < addresses.size() && !result.writeFailed; ++index) {
    if (stopRequested && stopRequested()) {
      result.interrupted = true;
      result.notTried = addresses.size() - index;
      break;
    }
    const std::string& address = addresses[index];
    const ImageRecord* known = notBelieved.count(AddressKey(address)) ? nullptr : manifest.Find(address);
    if (known && known->state == ImageState::Saved && StillThere(folder / PathFromUtf8(known->path), known->size)) {
      progress.Finished(address, FileState::AlreadyThere, known->size);
      continue;
    }
    if (known && known->state == ImageState::Missing) {
      progress.Finished(address, FileState::Missing, 0, known->reason);
      continue;
    }
    ImageRecord record;
    record.address = address;
    const std::optional<std::string> path = flat ? names.Claim(address) : paths.Claim(address);
    std::optional<FetchResult> robotsAsked;
    const std::optional<std::string> refused = path && refusal ? refusal(address, robotsAsked) : std::nullopt;
    if (!path) {
      record.reason = "no file name in the address";
    } else if (refused) {
      record.path = *path;
      record.reason = *refused;
      if (robotsAsked) result.serverSilent = silence.StopsAfter(*robotsAsked);
    } else {
      record.path = *path;
      FileSink sink;
      const fs::path file = folder / PathFromUtf8(*path);
      const fs::path relative = PathFromUtf8(*path);
      // Most images share a handful of folders: each is made (or looked at) once.
      if (madeFolders.insert(file.parent_path().native()).second) {
        const InsideResult made = MakeFoldersInside(folder, relative.parent_path());
        if (made.outcome != InsideOutcome::Ready) {
          writeFailed(index, address, PathFromUtf8(made.failedPath), made.reason);
          break;
        }
      }
      // The rename of a save would replace a link at the file's name, not write through it; a link
      // there is refused all the same, as one anywhere above it.
      if (const InsideResult checked = CheckNoLinkInside(folder, relative); checked.outcome != InsideOutcome::Ready) {
        writeFailed(index, address, PathFromUtf8(checked.failedPath), checked.reason);
        break;
      }
      if (!sink.Open(file)) {
        writeFailed(index, address, file, sink.reason());
        break;
      }
      const FetchResult fetched = fetcher.Fetch(RequestAddress(address), sink);
      if (sink.writeFailed()) {
        writeFailed(index, address, file, sink.reason());
        break;
      }
      result.serverSilent = silence.StopsAfter(fetched);
      record.status = fetched.response.status;
      const FetchVerdict verdict = VerdictOf(fetched);
      if (verdict == FetchVerdict::Gone) {
        record.state = ImageState::Missing;
        record.reason = "status " + std::to_string(fetched.response.status);
      } else if (verdict != FetchVerdict::Answered) {
        record.reason = FailureWords(fetched);
      } else if (auto rejected = ImageRejection(fetched.response, sink.head(), sink.size())) {
        record.reason = *rejected;
      } else {
        record.size = sink.size();
        record.sha256 = sink.HexDigest();
        const auto same = flat ? pathOfContent.find(contentKey(record)) : pathOfContent.end();
        if (same != pathOfContent.end() && same->second != record.path &&
            StillThere(folder / PathFromUtf8(same->second), record.size)) {
          sink.Discard();
          record.path = same->second;
          record.state = ImageState::Saved;
        } else if (!sink.Commit()) {
          writeFailed(index, address, file, sink.reason());
          break;
        } else {
          record.state = ImageState::Saved;
          if (flat) pathOfContent.emplace(contentKey(record), record.path);
        }
      }
      if (record.state != ImageState::Saved) {
        sink.Discard();
        record.size = 0;
        record.sha256.clear();
      }
    }
    if (!appender.Append(record)) {
      // The file may be in place, but no record says so: the next run fetches it again.
      writeFailed(index, address, manifestPath, SystemReason(appender.error()));
      break;
    }
    const FileState state = record.state == ImageState::Saved     ? FileState::Downloaded
                            : record.state == ImageState::Missing ? FileState::Missing
                                                                  : FileState::Failed;
    progress.Finished(address, state, record.size, record.reason);
    manifest.Put(std::move(record));
    if (result.serverSilent) {
      result.notTried = addresses.size() - index - 1;
      break;
    }
  }
  progress.End();
  // After a failure to write, the manifest stays as appended: every record in it is whole, and a save
  // would only fail the same way. Otherwise it is written whole, its records each once.
  if (!appender.Close() && !result.writeFailed) {
    result.writeFailed = true;
    result.failedPath = PathToUtf8(manifestPath);
    result.reason = SystemReason(appender.error());
  }
  if (!result.writeFailed && !manifest.Save(folder, reason)) {
    result.writeFailed = true;
    result.failedPath = PathToUtf8(manifestPath);
    result.reason = reason;
  }
  if (!result.writeFailed && !WriteStartingImageMap(folder, manifest, reason)) result.imageMapReason = reason;
  result.tally = progress.tally();
  return result;
}
