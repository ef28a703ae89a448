// Fuzz target: CheckImportFile on any bytes counts the entries, comments and pings of the plain strict-format model.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "import_check.h"
#include "service_address.h"
#include "text_models.h"

namespace {

struct Counts {
  std::uint64_t lines = 0, lfEnds = 0, entries = 0, comments = 0, pings = 0;
};

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The strict format, line by line: lines end at LF (a CR before it goes with it); a record ends at
// "--------" and counts when a non-blank line came before it; a comment or a ping is its head on
// the first non-blank line after "-----".
Counts StrictModel(std::string_view bytes) {
  Counts counts;
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (const char c : bytes) {
    if (c == '\n') {
      // Just one CR goes with the LF, so "a\r\r\n" leaves "a\r". A CR at the end of the file with
      // no LF after it stays in its line, and "--------\r" there ends no record.
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines.push_back(current);
      current.clear();
      open = false;
      ++counts.lfEnds;
    } else {
      current += c;
      open = true;
    }
  }
  if (open) lines.push_back(current);
  // The mark goes after the split, so a file of these three bytes alone still counts as one line,
  // and a "--------" or "-----" right behind the mark is still recognised.
  if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
  counts.lines = lines.size();

  bool inRecord = false, afterSeparator = false;
  // Held back until the record closes: what a record without its "--------" has gathered by the
  // end of the file never reaches counts.
  std::uint64_t comments = 0, pings = 0;
  for (const std::string& line : lines) {
    if (line == "--------") {
      if (inRecord) ++counts.entries, counts.comments += comments, counts.pings += pings;
      inRecord = afterSeparator = false;
      comments = pings = 0;
      continue;
    }
    // Blank lines open no record, so two "--------" with only blank lines between them count one
    // entry at most.
    if (!inRecord && Blank(line)) continue;
    inRecord = true;
    // A "-----" has already opened the record above, so "-----" followed by "--------" is an
    // entry.
    if (line == "-----") {
      afterSeparator = true;
    } else if (afterSeparator && !Blank(line)) {
      comments += line == "COMMENT:";
      pings += line == "PING:";
      afterSeparator = false;
    }
  }
  return counts;
}

constexpr std::size_t kBufferSizes[] = {16, 23, 64, 1 << 20};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The provider takes integers from the end of the input and the remaining bytes from its front,
  // so a corpus file begins with import text and its last two bytes choose buffer size and
  // encoding.
  const std::size_t bufferSize = kBufferSizes[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kBufferSizes) - 1)];
  const int encoding = input.ConsumeIntegralInRange<int>(0, 2);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  fuzz::FreshScratch();
  fuzz::Write("import.txt", bytes);

  CheckOptions options;
  options.bufferSize = bufferSize;
  // With encoding 0 the option keeps its default, and the encoding reported is compared with the
  // UTF-8 model further down.
  if (encoding == 1) options.encoding = ImportEncoding::Utf8;
  if (encoding == 2) options.encoding = ImportEncoding::Cp932;
  options.targets = DestinationsWithLimits();
  options.sourceBaseUrl = "https://fanblogs.jp";
  SourceImageList images;
  options.images = &images;
  const CheckResult result = CheckImportFile("import.txt", options);

  fuzz::Check(result.outcome == CheckOutcome::Checked, "a readable file was not checked");
  const Counts expected = StrictModel(bytes);
  const ImportSummary& summary = result.summary;
  fuzz::Check(summary.bytes == bytes.size(), "the size differs");
  fuzz::Check(summary.lines == expected.lines, "the line count differs from the model's");
  fuzz::Check(summary.crLfEnds + summary.lfEnds == expected.lfEnds, "the line ends differ from the model's");
  fuzz::Check(summary.entries == expected.entries, "the entry count differs from the model's");
  fuzz::Check(summary.comments == expected.comments, "the comment count differs from the model's");
  fuzz::Check(summary.pings == expected.pings, "the ping count differs from the model's");
  std::vector<std::string> chars;
  if (encoding == 0 && bufferSize > bytes.size())
    fuzz::Check((summary.encoding == ImportEncoding::Utf8) == model::Utf8Chars(bytes, chars),
                "UTF-8 was not chosen exactly for valid UTF-8");
  if (encoding != 0) fuzz::Check(summary.encodingForced, "a forced encoding is not reported as forced");

  std::uint64_t counted = 0, errors = 0;
  for (const std::uint64_t count : result.counts) counted += count;
  fuzz::Check(counted == result.errors + result.warnings, "errors and warnings do not add up to the findings");
  for (std::size_t i = 0; i < result.findings.size(); ++i) {
    const Finding& finding = result.findings[i];
    errors += TextOf(finding.kind).severity == Severity::Error;
    fuzz::Check(finding.line <= summary.lines, "a finding beyond the last line");
    // Neighbours may share a line; only a step backwards fails.
    fuzz::Check(i == 0 || result.findings[i - 1].line <= finding.line, "findings out of line order");
    fuzz::Check(model::Utf8Chars(finding.title, chars) && model::Utf8Chars(finding.detail, chars),
                "a finding's text is no UTF-8");
  }
  // The list's errors are comparable only when it holds as many findings as were counted: with 5
  // counted and 3 listed, the severity of the other 2 is not known here.
  if (counted == result.findings.size()) fuzz::Check(errors == result.errors, "the error count differs");
  // The program's own judgement: any case of the scheme and host, "//host" forms, the default port.
  static const ServiceAddress source = *ParseServiceAddress(options.sourceBaseUrl);
  for (const std::string& address : images.addresses())
    fuzz::Check(IsOnService(address, source), "an image address not on the source service");
  return 0;
}
