// The FC2 export of every code page 932 sequence against the bytes the Linux build wrote: one export on both systems.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive_merge.h"
#include "final_export.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(HAKOBINGER_FIXTURE_DIR) / "cp932_every_sequence_fc2.txt";

bool IsLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void Add(std::string& text, std::initializer_list<int> bytes) {
  for (int b : bytes) text += static_cast<char>(b);
}

// A merged file that holds every sequence: each single byte on a line of its own (CR and LF
// included, which end or stay in lines as they would), then every lead byte with every trail
// byte, one line per lead byte, then sequences that are no character.
std::string EverySequence() {
  std::string text;
  for (int b = 0; b < 256; ++b) {
    Add(text, {'s', b});
    text += "\r\n";
  }
  for (int lead = 0; lead < 256; ++lead) {
    if (!IsLead(lead)) continue;
    Add(text, {'d'});
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) Add(text, {lead, trail});
    }
    text += "\r\n";
  }
  for (int lead : {0x81, 0x9F, 0xE0, 0xEF, 0xF0, 0xFC}) {
    Add(text, {'x', lead, 0x7F, lead, 0xFD, lead, 0xFE, lead, 0xFF, lead, 0x20, lead, 0x0A, lead, lead, 0x20});
    Add(text, {lead, 0x0D, 0x0A, lead});  // a lead byte before the line end, and at the end of a line
    text += "\r\n";
  }
  Add(text, {'x', 0x80, 0x40, 0xA0, 0x40, 0xFD, 0x40, 0xFE, 0x80, 0xFF, 0xFC, 0x81});  // the file ends in a lead byte
  return text;
}

TEST(Cp932Fixture, Fc2ExportOfEverySequenceIsTheCommittedOne) {
  ScratchDirectory dir;
  const std::string merged = EverySequence();
  WriteBytes(PathFromUtf8(MergedFileName), merged);
  ASSERT_EQ(ExportForTarget(1).outcome, ExportOutcome::Exported);
  const std::string exported = ReadBytes(PathFromUtf8(ExportFileName));
#ifndef _WIN32
  // The Linux build makes the fixture: HAKOBINGER_WRITE_FIXTURES=1 writes it anew, to be committed.
  if (std::getenv("HAKOBINGER_WRITE_FIXTURES")) WriteBytes(kFixture, exported);
#endif
  const std::string fixture = ReadBytes(kFixture);
  ASSERT_EQ(exported.size(), fixture.size());
  // Line by line, so that a difference names its line and no huge diff is printed.
  std::size_t line = 1;
  for (std::size_t start = 0; start < fixture.size();) {
    const std::size_t end = std::min(fixture.find('\n', start), fixture.size() - 1) + 1;
    ASSERT_EQ(::testing::PrintToString(exported.substr(start, end - start)),
              ::testing::PrintToString(fixture.substr(start, end - start)))
        << "line " << line;
    start = end;
    ++line;
  }
}

// The Shift_JIS destinations keep every byte, on both systems alike.
TEST(Cp932Fixture, ShiftJisExportKeepsEverySequence) {
  ScratchDirectory dir;
  const std::string merged = EverySequence();
  WriteBytes(PathFromUtf8(MergedFileName), merged);
  ASSERT_EQ(ExportForTarget(2).outcome, ExportOutcome::Exported);
  const std::string exported = ReadBytes(PathFromUtf8(ExportFileName));
  // Every line ends in CR LF: a CR alone gets its LF, and the file's last line gets CR LF.
  std::string expected;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    expected += merged[i];
    if (merged[i] == '\r' && (i + 1 == merged.size() || merged[i + 1] != '\n')) expected += '\n';
  }
  expected += "\r\n";
  EXPECT_TRUE(exported == expected) << "the Shift_JIS export changed bytes";
}

}  // namespace
