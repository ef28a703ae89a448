// DownloadImages: every listed image address fetched politely into a folder, each accepted file recorded in the folder's manifest.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "download_progress.h"
#include "http_client.h"
#include "image_manifest.h"
#include "polite_fetcher.h"

struct ImageDownloadResult {
  bool started = false;    // false: the folder or its manifest could not be made or read
  // A file in the folder could not be written (a full disk, the file-size limit, no permission): the
  // run stopped at that address, notTried after it; the manifest holds every record before it, whole.
  bool writeFailed = false;
  bool linkInTheWay = false;  // either way, a link stood where a file or folder would be written
  std::string failedPath;  // either way: which file or folder (UTF-8)
  std::string reason;      // and the system's reason
  // Not started because another run is writing in the folder: the whole message, one line in both languages.
  std::string refusal;
  DownloadTally tally;
  // The server stopped answering (ServerSilence): the run ended there, notTried addresses after it
  // were not asked for; the manifest holds every one before.
  bool serverSilent = false;
  std::size_t notTried = 0;
  // stopRequested said so before an address: the run ended there, notTried from it on.
  bool interrupted = false;
  // Not started because the folder holds its images the other way (flat against mirrored).
  std::optional<ImageLayout> folderLayout;
  // The starting table of new addresses (ImageMapName) could not be written: why. The images are whole all the same.
  std::string imageMapReason;
};

// Why an address may not be asked for (its host's robots.txt), or nullopt; asked: a request it made
// that got no answer, for ServerSilence.
using AddressRefusal = std::function<std::optional<std::string>(const std::string& address, std::optional<FetchResult>& asked)>;

// Each address (absolute, UTF-8, as `images` lists them) goes to the folder at its MirrorPaths path.
// An address the manifest has as saved, whose file is still there at its size, is not fetched
// again; one recorded missing (404, 410) is not asked again either; failed ones are tried again.
// Every result is appended to the manifest at once; at the end the manifest is written whole,
// and the starting table of new addresses beside it (WriteStartingImageMap).
// Addresses in a row that get no answer at all end the run early (ServerSilence), and so does the
// first file that cannot be written (writeFailed). Nothing is written through a link inside the
// folder (the folder itself may be one), and only one run at a time writes in a folder (FolderRunLock).
// Flat: each file directly in the folder under its own name (FlatImageNames), and a file whose
// bytes the folder already holds under another name is not saved twice: the address is recorded
// with that file. A folder keeps the layout of its first run; the other one is refused.
// stopRequested, asked before each address, ends the run there (interrupted), the manifest whole.
// An address that refusal refuses is not asked for: it fails with that reason.
ImageDownloadResult DownloadImages(const std::vector<std::string>& addresses, const std::filesystem::path& folder,
                                   PoliteFetcher& fetcher, DownloadProgress& progress,
                                   ImageLayout layout = ImageLayout::Mirrored,
                                   const std::function<bool()>& stopRequested = {}, const AddressRefusal& refusal = {});

// Temporary files a killed run left below the folder ("NAME.tmp-HEX-HEX"), removed; their count.
std::size_t RemoveLeftTemporaryFiles(const std::filesystem::path& folder);

// After a file in folder could not be written: which file, the system's reason, and how to go on, in
// Japanese and English, LF-ended lines.
std::string FolderWriteFailureText(const ImageDownloadResult& result, const std::string& folder);
