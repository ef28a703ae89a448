// CheckImportFile: an MT import file read the way the strict importers read it, with what they would lose.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "import_findings.h"
#include "target_blog.h"
#include "text_encoding_check.h"

struct Finding {
  FindingKind kind;
  std::uint64_t line = 0;  // 1-based; the entry's first line for what concerns the whole entry
  std::string title;       // the entry's TITLE in UTF-8, empty before the first or without one
  std::string detail;      // what was found, in UTF-8 ("FC2ブログ: 140,000 > 131,072 bytes", the line's start)
};

struct ImportSummary {
  ImportEncoding encoding = ImportEncoding::Utf8;
  bool encodingForced = false;
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
  std::uint64_t entries = 0;  // entries that a "--------" line closes
  std::uint64_t comments = 0;
  std::uint64_t pings = 0;
  std::uint64_t categories = 0;  // distinct CATEGORY and PRIMARY CATEGORY values
  std::string firstDate, lastDate;  // the earliest and the latest valid entry DATE, as written
  std::uint64_t crLfEnds = 0, lfEnds = 0, crEnds = 0;  // a CR that no LF follows counts as a CR end
  std::uint64_t longestLine = 0, longestLineNumber = 0;  // bytes without the line end
  std::uint64_t sourceImages = 0;  // image addresses absolute on the source service's host, by either scheme
  std::uint64_t rootRelative = 0;  // src, srcset and href addresses that start with one "/", in any form,
                                   // but for article links
  std::uint64_t articleLinks = 0;        // links to the blog's own articles on the source (IsArticleLink)
  std::uint64_t articleLinkEntries = 0;  // the entries that hold one or more
};

// The images of a check: every image address on the source service or relative to its root,
// made absolute against it, each once (http and https of one address are one), in first-seen
// order, as the file's bytes (the caller decodes them with the summary's encoding).
class SourceImageList {
 public:
  void Add(std::string_view address);
  void Clear();
  const std::vector<std::string>& addresses() const { return addresses_; }

 private:
  std::vector<std::string> addresses_;
  std::unordered_set<std::string> seen_;
};

struct CheckOptions {
  std::optional<ImportEncoding> encoding;   // none: UTF-8 when the whole file is valid UTF-8, else code page 932
  std::vector<TargetBlog> targets;          // destinations whose limits apply
  std::string_view sourceBaseUrl;           // the source service (ParseServiceAddress's form); empty: none
  SourceImageList* images = nullptr;        // gets the source service's image addresses
  std::size_t bufferSize = 1 << 20;         // lines longer than this are read in pieces
};

enum class CheckOutcome { Checked, Unreadable };

struct CheckResult {
  CheckOutcome outcome = CheckOutcome::Checked;
  ImportSummary summary;
  std::vector<Finding> findings;  // the first kFindingsKeptPerKind of each kind, in line order
  std::array<std::uint64_t, kFindingKindCount> counts{};  // all findings of each kind, kept or not
  std::uint64_t errors = 0, warnings = 0;
  std::string failedPath;  // for Unreadable (UTF-8)
  std::string reason;      // for Unreadable: the system's reason
};

// A file with a finding on every line would otherwise take as much memory as it has lines.
inline constexpr std::size_t kFindingsKeptPerKind = 1000;

// Reads the file once (twice when it turns out not to be UTF-8), one line at a time in bounded memory.
CheckResult CheckImportFile(const std::filesystem::path& path, const CheckOptions& options);

// The destinations with limits, for a check with no destination given.
std::vector<TargetBlog> DestinationsWithLimits();
