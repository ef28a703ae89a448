// Fuzz target: SplitDroppedPath against the plain model, and the page list it feeds, one path or a whole drop at once.
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive_page_list.h"
#include "fuzz_scratch.h"
#include "text_models.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void CheckSplit(std::string_view path) {
  const DroppedPathParts parts = SplitDroppedPath(path);
  fuzz::Check(parts.folder + parts.name == path, "folder followed by name is not the path");
  fuzz::Check(parts.folder.empty() || IsSeparator(parts.folder.back()), "the folder does not end at a separator");
  std::vector<std::string> chars;
  if (!model::Utf8Chars(path, chars)) return;  // not text: only the invariants above hold
  std::string folder;
  for (std::size_t i = 0; i < model::SplitPosition(chars); ++i) folder += chars[i];
  fuzz::Check(parts.folder == folder, "the cut differs from the model's");
}

// Names in list order must never go down under the user's collation with letter case ignored.
void CheckOrder(const ArchivePageList& list, const icu::Collator& collator) {
  for (std::size_t i = 1; i < list.Count(); ++i) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        collator.compareUTF8(icu::StringPiece(list.NameAt(i - 1)), icu::StringPiece(list.NameAt(i)), status);
    fuzz::Check(U_SUCCESS(status) && order != UCOL_GREATER, "two names out of order");
  }
}

std::vector<std::string> SortedNames(const ArchivePageList& list) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.NameAt(i));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The input is a drop: paths separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The user's locale; under C/POSIX, which names no language, the neutral root order.
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale& user = icu::Locale::getDefault();
    const bool posix = std::strcmp(user.getBaseName(), "en_US_POSIX") == 0;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(posix ? icu::Locale::getRoot() : user, status));
    if (U_FAILURE(status)) std::abort();
    made->setStrength(icu::Collator::SECONDARY);
    return made;
  }();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> drop;
  for (std::size_t start = 0; start <= input.size() && drop.size() < 64;) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    drop.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }

  std::vector<std::string> names;
  ArchivePageList oneByOne;
  for (const std::string& path : drop) {
    CheckSplit(path);
    names.push_back(SplitDroppedPath(path).name);
    oneByOne.AddDroppedPath(path);
  }
  ArchivePageList atOnce;
  atOnce.AddDroppedPaths(drop);

  std::sort(names.begin(), names.end());
  const std::string lastFolder = SplitDroppedPath(drop.back()).folder;
  for (const ArchivePageList* list : {&oneByOne, &atOnce}) {
    fuzz::Check(list->DropFolder() == lastFolder, "DropFolder is not the last path's folder");
    fuzz::Check(SortedNames(*list) == names, "the list does not hold exactly one name per dropped path");
    CheckOrder(*list, *collator);
  }
  // A second drop keeps the first one's names and adds its own in order.
  oneByOne.AddDroppedPaths(drop);
  fuzz::Check(oneByOne.Count() == 2 * drop.size(), "a second drop loses or adds names");
  CheckOrder(oneByOne, *collator);
  return 0;
}
