// Fuzz target: ExportForTarget over random merged files and earlier exports gives the plain model's import file and outcome.
#include <fuzzer/FuzzedDataProvider.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "../core/expected_messages.h"
#include "archive_merge.h"
#include "file_io.h"
#include "final_export.h"
#include "fuzz_scratch.h"
#include "text_models.h"

namespace {

namespace fs = std::filesystem;

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Every byte sequence that is no character becomes one U+FFFD (ICU's own default would write U+001A for some).
void ReplacementCallback(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                         UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;
  *error = U_ZERO_ERROR;
  const UChar replacement = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

UConverter* Windows31j() {
  static UConverter* converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* made = ucnv_open("windows-31j", &status);
    if (U_FAILURE(status)) std::abort();
    ucnv_setToUCallBack(made, ReplacementCallback, nullptr, nullptr, nullptr, &status);
    return made;
  }();
  return converter;
}

// One code page 932 character as UTF-8: ASCII bytes as they are, the rest through ICU's table, alone.
void AppendCharAsUtf8(const std::string& c, std::string& out) {
  if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) {
    out += c;
    return;
  }
  UChar units[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(Windows31j());
  const int32_t count = ucnv_toUChars(Windows31j(), units, 8, c.data(), static_cast<int32_t>(c.size()), &status);
  if (U_FAILURE(status)) std::abort();
  for (int32_t i = 0; i < count; ++i) {
    char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count)
      unit = 0x10000 + ((unit - 0xD800) << 10) + (char32_t{units[++i]} - 0xDC00);
    AppendUtf8(unit, out);
  }
}

std::string ModelExport(std::string_view merged, TargetBlog target) {
  std::string out;
  for (const std::string& line : model::Lines(merged)) {
    if (target == 1) {
      for (const std::string& c : model::Cp932Chars(line)) AppendCharAsUtf8(c, out);
      out += "\n";
    } else {
      out += line + "\r\n";
    }
  }
  return out;
}

enum class Merged { Missing, Folder, File };
enum class Earlier { None, File, Folder };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path root = fuzz::FreshScratch();
  const fs::path mergedPath = root / PathFromUtf8(MergedFileName);
  const fs::path exportPath = root / PathFromUtf8(ExportFileName);

  const int mergedKind = input.ConsumeIntegralInRange<int>(0, 7);
  const Merged merged = mergedKind == 0 ? Merged::Missing : mergedKind == 1 ? Merged::Folder : Merged::File;
  const auto earlier = static_cast<Earlier>(input.ConsumeIntegralInRange<int>(0, 2));
  // Now and then a number no option button gives: it must export nothing either.
  const bool anyNumber = input.ConsumeIntegralInRange<int>(0, 15) == 0;
  const auto first = anyNumber ? input.ConsumeIntegral<TargetBlog>() : input.ConsumeIntegralInRange<TargetBlog>(0, 4);
  const bool twice = input.ConsumeBool();
  const auto second = input.ConsumeIntegralInRange<TargetBlog>(1, 4);
  const std::string earlierBytes = input.ConsumeRandomLengthString(256);
  const std::string mergedBytes = input.ConsumeRemainingBytesAsString();

  if (merged == Merged::File) fuzz::Write(mergedPath, mergedBytes);
  if (merged == Merged::Folder) fs::create_directory(mergedPath);
  if (earlier == Earlier::File) fuzz::Write(exportPath, earlierBytes);
  if (earlier == Earlier::Folder) {
    fs::create_directory(exportPath);
    fuzz::Write(exportPath / "kept", earlierBytes);
  }
  const std::set<std::string> before = fuzz::Listing(root);

  for (const TargetBlog target : twice ? std::initializer_list<TargetBlog>{first, second} : std::initializer_list<TargetBlog>{first}) {
    const bool exportedBefore = fs::is_regular_file(exportPath);
    const std::string exportBefore = exportedBefore ? fuzz::Read(exportPath) : std::string();
    const ExportResult result = ExportForTarget(target);

    if (target < 1 || target > 4) {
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
      fuzz::Check(fuzz::Read(exportPath) == ModelExport(mergedBytes, target), "the export file differs from the model's");
    }
    if (result.outcome != ExportOutcome::Exported) {
      fuzz::Check(fs::is_regular_file(exportPath) == exportedBefore && (!exportedBefore || fuzz::Read(exportPath) == exportBefore),
                  "a failed export changed the export file");
    }

    // The merged file is only read; nothing but the export file may appear.
    if (merged == Merged::File) fuzz::Check(fuzz::Read(mergedPath) == mergedBytes, "the export changed the merged file");
    std::set<std::string> names = before;
    if (result.outcome == ExportOutcome::Exported || exportedBefore) names.insert(std::string(ExportFileName));
    fuzz::Check(fuzz::Listing(root) == names, "files appeared or vanished beside the export file");
    if (earlier == Earlier::Folder)
      fuzz::Check(fuzz::Listing(exportPath) == std::set<std::string>{"kept"} && fuzz::Read(exportPath / "kept") == earlierBytes,
                  "the folder in the export file's place changed");
  }
  return 0;
}
