// Fuzz target: ExportForTarget over random merged files and earlier exports gives the plain model's import file and outcome.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "archive_merge.h"
#include "expected_messages.h"
#include "file_io.h"
#include "final_export.h"
#include "fuzz_scratch.h"
#include "target_blog.h"
#include "utf8_model.h"

namespace {

namespace fs = std::filesystem;

// Builds a scratch folder from the fuzzer's bytes, runs ExportForTarget once or twice in it, and
// after each run compares outcome, message and disk contents with what the set-up calls for.
// ExportForTarget is given only a destination number, so it has to find the merged file and the
// export file in that folder by itself. Numbers from 1 to this constant are destinations; 0 and
// anything above it are not.
constexpr auto kLastTarget = static_cast<TargetBlog>(TargetBlogCount);

enum class Merged { Missing, Folder, File };
enum class Earlier { None, File, Folder };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path root = fuzz::FreshScratch();
  const fs::path mergedPath = root / PathFromUtf8(MergedFileName);
  const fs::path exportPath = root / PathFromUtf8(ExportFileName);

  const int mergedKind = input.ConsumeIntegralInRange<int>(0, 7);
  // Of the eight values, 0 gives no file, 1 a folder and the other six a file, so most inputs get
  // as far as a real export.
  const Merged merged = mergedKind == 0 ? Merged::Missing : mergedKind == 1 ? Merged::Folder : Merged::File;
  const auto earlier = static_cast<Earlier>(input.ConsumeIntegralInRange<int>(0, 2));
  // Now and then a number no option button gives: it must export nothing either.
  const bool anyNumber = input.ConsumeIntegralInRange<int>(0, 15) == 0;
  // The plain range includes 0, the case of no destination chosen. The unrestricted draw can land
  // on a valid number too, so the checks below go by the value and not by anyNumber.
  const auto first = anyNumber ? input.ConsumeIntegral<TargetBlog>() : input.ConsumeIntegralInRange<TargetBlog>(0, kLastTarget);
  const bool twice = input.ConsumeBool();
  // This one is always a valid destination, so a second run can follow a refused first one or
  // replace its export.
  const auto second = input.ConsumeIntegralInRange<TargetBlog>(1, kLastTarget);
  const std::string earlierBytes = input.ConsumeRandomLengthString(256);
  // Takes all that is left, so it must stay the last draw. Moving any draw above it changes what
  // saved inputs mean.
  const std::string mergedBytes = input.ConsumeRemainingBytesAsString();

  if (merged == Merged::File) fuzz::Write(mergedPath, mergedBytes);
  if (merged == Merged::Folder) fs::create_directory(mergedPath);
  if (earlier == Earlier::File) fuzz::Write(exportPath, earlierBytes);
  if (earlier == Earlier::Folder) {
    fs::create_directory(exportPath);
    fuzz::Write(exportPath / "kept", earlierBytes);
  }
  // Taken after the set-up and before the first export, as the base for spotting stray files.
  const std::set<std::string> before = fuzz::Listing(root);

  for (const TargetBlog target : twice ? std::initializer_list<TargetBlog>{first, second} : std::initializer_list<TargetBlog>{first}) {
    // False for a folder as well, so Read is not called on one.
    const bool exportedBefore = fs::is_regular_file(exportPath);
    const std::string exportBefore = exportedBefore ? fuzz::Read(exportPath) : std::string();
    const ExportResult result = ExportForTarget(target);

    // The order of these branches is the expected precedence: a bad destination is reported even
    // if the merged file is missing, and a missing merged file even if a folder blocks the export.
    if (target < 1 || target > kLastTarget) {
      fuzz::Check(result.outcome == ExportOutcome::NoTarget && result.message == expected_message::kExportNoTarget,
                  "no destination is not NoTarget with its message");
    } else if (merged == Merged::Missing) {
      fuzz::Check(result.outcome == ExportOutcome::NoMergedFile && result.message == expected_message::kExportNoMergedFile,
                  "a missing merged file is not NoMergedFile with its message");
    } else if (merged == Merged::Folder) {
      // It opens on POSIX and the read fails: either failure outcome will do, never success.
      fuzz::Check((result.outcome == ExportOutcome::NoMergedFile && result.message == expected_message::kExportNoMergedFile) ||
                      (result.outcome == ExportOutcome::Failed && result.message == expected_message::kExportFailed),
                  "a folder as the merged file is not a failure with its message");
    } else if (earlier == Earlier::Folder) {
      fuzz::Check(result.outcome == ExportOutcome::Failed && result.message == expected_message::kExportFailed,
                  "a folder in the export file's place is not Failed with its message");
    } else {
      fuzz::Check(result.outcome == ExportOutcome::Exported && result.message == expected_message::kExportExported,
                  "a readable merged file is not Exported with its message");
      // The whole file is compared, so a shorter second export may not leave the tail of the first
      // behind. The destination is in range here, and its charset decides which form the model
      // produces.
      fuzz::Check(fuzz::Read(exportPath) == model::Export(mergedBytes, TargetBlogInfoFor(target)->charset == ExportCharset::Utf8), "the export file differs from the model's");
    }
    if (result.outcome != ExportOutcome::Exported) {
      // After a failure the export file must be as it was before this run: still absent, or
      // present with the same bytes. On a second run that can be the first run's export.
      fuzz::Check(fs::is_regular_file(exportPath) == exportedBefore && (!exportedBefore || fuzz::Read(exportPath) == exportBefore),
                  "a failed export changed the export file");
    }

    // The merged file is only read; nothing but the export file may appear.
    if (merged == Merged::File) fuzz::Check(fuzz::Read(mergedPath) == mergedBytes, "the export changed the merged file");
    std::set<std::string> names = before;
    // An export left by the first run is not in the earlier listing, so it has to be allowed even
    // when the second run fails.
    if (result.outcome == ExportOutcome::Exported || exportedBefore) names.insert(std::string(ExportFileName));
    fuzz::Check(fuzz::Listing(root) == names, "files appeared or vanished beside the export file");
    // A blocking folder must keep exactly its one file, so a temporary file left inside it is
    // caught too.
    if (earlier == Earlier::Folder)
      fuzz::Check(fuzz::Listing(exportPath) == std::set<std::string>{"kept"} && fuzz::Read(exportPath / "kept") == earlierBytes,
                  "the folder in the export file's place changed");
  }
  return 0;
}
