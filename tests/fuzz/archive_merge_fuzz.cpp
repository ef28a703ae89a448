// Fuzz target: MergeArchivePages over random page sets in a scratch folder gives the plain model's merged file and outcome.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "expected_messages.h"
#include "archive_merge.h"
#include "file_io.h"
#include "fuzz_scratch.h"
#include "text_models.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBases[] = {"https://fanblogs.jp", "", "\x83\x5c", "/"};
// Article folder names: digits that collate as characters, names differing only in case,
// and Japanese names whose code page 932 form holds the byte 0x5C.
constexpr std::string_view kFolders[] = {"1", "12", "128", "1000", "45", "7", "A", "a",
                                         "Abc", "abc", "ソ", "表", "能", "ｱｲ", "x y", "ＡＢ"};

enum class Page { Missing, Folder, File };
enum class Earlier { None, File, Folder, DevFull };

struct Planned {
  Page kind;
  std::string bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path root = fuzz::FreshScratch();
  const fs::path archive = root / "archive";
  fs::create_directory(archive);

  const std::string_view base = kBases[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kBases) - 1)];
  const auto earlier = static_cast<Earlier>(input.ConsumeIntegralInRange<int>(0, 3));
  const std::string earlierBytes = input.ConsumeRandomLengthString(64);
  const fs::path merged = root / PathFromUtf8(MergedFileName);
  switch (earlier) {
    case Earlier::None: break;
    case Earlier::File: fuzz::Write(merged, earlierBytes); break;
    case Earlier::Folder: fs::create_directory(merged); fuzz::Write(merged / "kept", earlierBytes); break;
    case Earlier::DevFull: fs::create_symlink("/dev/full", merged); break;
  }

  // The drop: each path an article page "0" in its folder, or now and then a longer file name,
  // which moves DropFolder one level down for every name before it.
  std::map<std::string, Planned> pages;  // by UTF-8 path
  ArchivePageList list;
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 8);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view folder = kFolders[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFolders) - 1)];
    const int kind = input.ConsumeIntegralInRange<int>(0, 9);
    const bool longName = input.ConsumeIntegralInRange<int>(0, 7) == 0;
    const std::string path = PathToUtf8(archive) + "/" + std::string(folder) + (longName ? "/ab" : "/0");
    if (!pages.count(path)) {
      Planned page{kind == 0 ? Page::Missing : kind == 1 ? Page::Folder : Page::File, input.ConsumeRandomLengthString(2048)};
      fs::create_directories(PathFromUtf8(path).parent_path());
      if (page.kind == Page::Folder) fs::create_directory(PathFromUtf8(path));
      if (page.kind == Page::File) fuzz::Write(PathFromUtf8(path), page.bytes);
      pages.emplace(path, page);
    }
    list.AddDroppedPath(path);
  }

  // The model: pages in list order below the DropFolder of now, until the first that cannot be read.
  std::string expected;
  bool pageFails = false;
  for (std::size_t i = 0; i < list.Count() && !pageFails; ++i) {
    const auto found = pages.find(list.DropFolder() + list.NameAt(i));
    if (found == pages.end() || found->second.kind != Page::File) pageFails = true;
    else expected += model::MergedPage(found->second.bytes, base);
  }
  const bool writeFails = earlier == Earlier::Folder || (earlier == Earlier::DevFull && !expected.empty());
  const MergeOutcome outcome = list.Count() == 0        ? MergeOutcome::NoFiles
                               : writeFails || pageFails ? MergeOutcome::Failed
                                                         : MergeOutcome::Merged;

  const MergeResult result = MergeArchivePages(list, base);

  fuzz::Check(result.outcome == outcome, "the outcome differs from the model's");
  const std::string_view message = outcome == MergeOutcome::NoFiles  ? expected_message::kMergeNoFiles
                                   : outcome == MergeOutcome::Merged ? expected_message::kMergeMerged
                                                                     : expected_message::kMergeFailed;
  fuzz::Check(result.message == message, "the message is not the outcome's");
  if (outcome == MergeOutcome::Failed) fuzz::Check(!result.failedPath.empty() && !result.reason.empty(), "a failure names no file or reason");

  // What stands on disk: the pages untouched, the merged file as the model says, nothing else.
  for (const auto& [path, page] : pages) {
    const fs::path at = PathFromUtf8(path);
    if (page.kind == Page::File) fuzz::Check(fuzz::Read(at) == page.bytes, "a page changed");
    if (page.kind == Page::Folder) fuzz::Check(fs::is_directory(at) && fs::is_empty(at), "a page folder changed");
    if (page.kind == Page::Missing) fuzz::Check(!fs::exists(at), "a missing page appeared");
  }
  std::set<std::string> names = {"archive"};
  if (earlier != Earlier::None || outcome != MergeOutcome::NoFiles) names.insert(std::string(MergedFileName));
  fuzz::Check(fuzz::Listing(root) == names, "files appeared or vanished beside the merged file");
  switch (earlier) {
    case Earlier::Folder:
      fuzz::Check(fuzz::Listing(merged) == std::set<std::string>{"kept"} && fuzz::Read(merged / "kept") == earlierBytes,
                  "the folder in the merged file's place changed");
      return 0;
    case Earlier::DevFull:
      fuzz::Check(fs::is_symlink(merged) && fs::read_symlink(merged) == "/dev/full", "the link to /dev/full changed");
      return 0;
    case Earlier::File:
      if (outcome == MergeOutcome::NoFiles) fuzz::Check(fuzz::Read(merged) == earlierBytes, "NoFiles touched the merged file");
      break;
    case Earlier::None: break;
  }
  if (outcome != MergeOutcome::NoFiles) fuzz::Check(fuzz::Read(merged) == expected, "the merged file differs from the model's");
  return 0;
}
