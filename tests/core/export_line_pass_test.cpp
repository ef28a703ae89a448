// The export's line pass against ReadTextLine plus a terminator per line, for every small text, block size and terminator.
#include "export_line_pass.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "scratch_directory.h"
#include "text_line_reader.h"

namespace {

// The terminators of the destination table, and ones no row has yet, which the copies must
// write as given: the CR LF fast path must not leak into them.
const char* const kTerminators[] = {"\r\n", "\n", "\r", "<br>\r\n"};

// What a line-by-line export writes: every line that ReadTextLine yields, decoded for UTF-8,
// then the terminator.
std::string LineByLine(const std::string& path, bool utf8, std::string_view terminator) {
  InputFile in;
  EXPECT_TRUE(in.Open(path));
  TextLineReader reader(in, 7);
  Cp932ToUtf8 decoder;
  std::string expected;
  std::string line;
  while (reader.ReadTextLine(line) == LineRead::Line) {
    if (utf8) {
      decoder.Append(line, expected);
    } else {
      expected += line;
    }
    expected += terminator;
  }
  return expected;
}

// Everything the pass hands on, and where it says entries end, in offsets of the whole text.
struct CollectingSink final : ExportSink {
  bool Text(std::string_view text, std::span<const EntryEnd> ends, std::uint64_t openEnds) override {
    for (const EntryEnd& end : ends) {
      entryEnds.push_back(all.size() + end.end);
      entries += end.count;
    }
    entries += openEnds;
    all += text;
    return true;
  }
  std::string all;
  std::vector<std::size_t> entryEnds;
  std::uint64_t entries = 0;
};

LinePassResult Pass(const std::string& path, bool utf8, std::string_view terminator, std::size_t blockSize,
                    CollectingSink& sink, const LineRewrite& rewrite = {}) {
  InputFile in;
  Cp932ToUtf8 decoder;
  EXPECT_TRUE(in.Open(path));
  return RunExportLinePass(in, utf8 ? &decoder : nullptr, terminator, rewrite, sink, blockSize);
}

std::string Copied(const std::string& path, bool utf8, std::string_view terminator, std::size_t blockSize,
                   const LineRewrite& rewrite = {}) {
  CollectingSink sink;
  EXPECT_EQ(Pass(path, utf8, terminator, blockSize, sink, rewrite).outcome, LinePassResult::Done);
  return sink.all;
}

// No rewrite, one that keeps every line, and one that gives every line anew as it was: all three
// must write the same bytes (the last two run the reads on a thread of their own).
const LineRewrite kSameBytesRewrites[] = {
    {},
    [](std::string_view, std::string&) { return false; },
    [](std::string_view line, std::string& rewritten) {
      rewritten = line;
      return true;
    },
};

// Every text of up to five bytes over "a", CR, LF and the lead byte 0x82 (which pairs with "a"
// and with itself, and is no character before CR or LF), so that every terminator, every CR LF
// and every double-byte character meets every block boundary.
TEST(ExportLinePass, SameAsLineByLineForEveryShortTextAndBlockSize) {
  ScratchDirectory dir;
  const char alphabet[] = {'a', '\r', '\n', '\x82'};
  for (int length = 0; length <= 5; ++length) {
    int combinations = 1;
    for (int i = 0; i < length; ++i) combinations *= 4;
    for (int n = 0; n < combinations; ++n) {
      std::string text;
      for (int i = 0, rest = n; i < length; ++i, rest /= 4) text += alphabet[rest % 4];
      WriteBytes("in", text);
      for (bool utf8 : {false, true}) {
        for (std::string_view terminator : kTerminators) {
          const std::string expected = LineByLine("in", utf8, terminator);
          for (std::size_t blockSize : {1, 2, 3, 64}) {
            for (const LineRewrite& rewrite : kSameBytesRewrites) {
              ASSERT_EQ(Copied("in", utf8, terminator, blockSize, rewrite), expected)
                  << ::testing::PrintToString(text) << (utf8 ? " UTF-8" : " Shift_JIS") << " terminator "
                  << ::testing::PrintToString(std::string(terminator)) << " block " << blockSize
                  << (rewrite ? " with a rewrite" : "");
            }
          }
        }
      }
    }
  }
}

// Long CR LF text, as merged files are, with one lone CR or lone LF at every place: the CR LF
// text goes on as it was read and must still be mended at the one line end that differs.
TEST(ExportLinePass, OneOddLineEndAnywhereInLongCrLfText) {
  ScratchDirectory dir;
  std::string base;
  for (int i = 0; base.size() < 300; ++i) base += std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n";
  for (const char odd : {'\r', '\n'}) {
    for (std::size_t at = 0; at <= base.size(); ++at) {
      std::string text = base;
      text.insert(at, 1, odd);
      WriteBytes("in", text);
      const std::string expected = LineByLine("in", false, "\r\n");
      for (std::size_t blockSize : {64, 100, 4096}) {
        ASSERT_EQ(Copied("in", false, "\r\n", blockSize), expected)
            << ::testing::PrintToString(odd) << " at " << at << " block " << blockSize;
      }
    }
  }
}

TEST(ExportLinePass, DoubleByteTextAndLinesLongerThanABlock) {
  ScratchDirectory dir;
  std::string head;
  for (int i = 0; i < 1500; ++i) head += "\x82\xA0";  // あ, 3000 bytes
  const std::string tail(5000, 'x');
  WriteBytes("in", head + "\r\n\x83\x5C\r\x81\r\n" + tail);
  EXPECT_EQ(Copied("in", false, "\r\n", 1024), head + "\r\n\x83\x5C\r\n\x81\r\n" + tail + "\r\n");
  EXPECT_EQ(Copied("in", false, "\n", 1024), head + "\n\x83\x5C\n\x81\n" + tail + "\n");
  std::string utf8Head;
  for (int i = 0; i < 1500; ++i) utf8Head += "\u3042";
  EXPECT_EQ(Copied("in", true, "\n", 1023), utf8Head + "\n\u30BD\n\uFFFD\n" + tail + "\n");
  EXPECT_EQ(Copied("in", true, "\r\n", 1023), utf8Head + "\r\n\u30BD\r\n\uFFFD\r\n" + tail + "\r\n");
}

TEST(ExportLinePass, ReadFailureIsReported) {
  ScratchDirectory dir;
  std::filesystem::create_directory("folder");
  for (bool utf8 : {false, true}) {
    InputFile in;
    Cp932ToUtf8 decoder;
    CollectingSink sink;
#ifdef _WIN32  // Windows does not open a folder as a file at all: the export finds that before reading
    ASSERT_FALSE(in.Open("folder"));
    continue;
#endif
    ASSERT_TRUE(in.Open("folder"));  // opens on this system; reading it fails
    EXPECT_EQ(RunExportLinePass(in, utf8 ? &decoder : nullptr, "\r\n", {}, sink).outcome, LinePassResult::ReadFailed);
  }
}

}  // namespace

namespace {

// The entries an importer sees, found the slow way: each line of the merged file split at LF
// into the importer's lines; an entry ends after the merged line whose last importer line that
// is not blank is "--------" (a part can end only where a merged line does).
struct Entries {
  std::uint64_t count = 0;
  std::vector<std::size_t> ends;  // offsets in the export
};

Entries EntriesOf(const std::string& path, bool utf8, std::string_view terminator) {
  InputFile in;
  EXPECT_TRUE(in.Open(path));
  TextLineReader reader(in, 5);
  Cp932ToUtf8 decoder;
  Entries entries;
  std::string line, exported;
  while (reader.ReadTextLine(line) == LineRead::Line) {
    if (utf8) decoder.Append(line, exported);
    else exported += line;
    exported += terminator;
    bool endsEntry = false;
    std::string piece;
    for (std::size_t i = 0; i <= line.size(); ++i) {
      if (i < line.size() && line[i] != '\n') {
        piece += line[i];
        continue;
      }
      if (piece == "--------") ++entries.count, endsEntry = true;
      else if (piece.find_first_not_of(" \t") != std::string::npos) endsEntry = false;
      piece.clear();
    }
    if (endsEntry) entries.ends.push_back(exported.size());
  }
  return entries;
}

// Entries end where the importer sees them, whatever the block cuts: in lines that come in
// pieces, in lines of a page with LF line ends, in the last line with no terminator.
TEST(ExportLinePass, SaysWhereEveryEntryEndsWhateverTheBlocks) {
  ScratchDirectory dir;
  const std::string texts[] = {
      "a\r\n--------\r\nb\r\n--------\r\n",
      "x\r\n--------\n \nmore\n--------\n\t\r\nc\r\n--------",
      std::string(40, 'y') + "\r\n--------\r\n" + std::string(40, '-') + "\r\n--------\r--------\r\n",
      "--------\n--------\r\n--------x\r\n",
  };
  for (const std::string& text : texts) {
    WriteBytes("in", text);
    for (const bool utf8 : {false, true}) {
      const std::string_view terminator = utf8 ? "\n" : "\r\n";
      const std::string expected = LineByLine("in", utf8, terminator);
      const Entries entries = EntriesOf("in", utf8, terminator);
      for (std::size_t blockSize : {2, 3, 5, 8, 9, 64}) {
        // With a rewrite the lines come from a thread of their own, and whole: the same ends.
        for (const LineRewrite& rewrite : kSameBytesRewrites) {
          SCOPED_TRACE(::testing::PrintToString(text) + " block " + std::to_string(blockSize) + (utf8 ? " UTF-8" : "") +
                       (rewrite ? " with a rewrite" : ""));
          CollectingSink sink;
          ASSERT_EQ(Pass("in", utf8, terminator, blockSize, sink, rewrite).outcome, LinePassResult::Done);
          EXPECT_EQ(sink.all, expected);
          EXPECT_EQ(sink.entries, entries.count);
          EXPECT_EQ(sink.entryEnds, entries.ends);
        }
      }
    }
  }
}

// The rewrite sees every line whole, in the merged file's bytes, even one longer than a block;
// what it leaves alone is written as without it, and what it changes is decoded after it.
TEST(ExportLinePass, ARewriteSeesEveryLineWholeBeforeItIsDecoded) {
  ScratchDirectory dir;
  const std::string longLine = "<img src=\"/a.jpg\">" + std::string(300, '\x82') + "\xA0";
  WriteBytes("in", "keep\r\n" + longLine + "\r\n\x82\xA0/b\rlast");
  std::vector<std::string> seen;
  const LineRewrite rewrite = [&seen](std::string_view line, std::string& rewritten) {
    seen.emplace_back(line);
    if (line.find('/') == std::string_view::npos) return false;
    rewritten.append("[").append(line).append("]");
    return true;
  };
  for (const bool utf8 : {false, true}) {
    for (std::size_t blockSize : {4, 64, 4096}) {
      SCOPED_TRACE(std::to_string(blockSize) + (utf8 ? " UTF-8" : ""));
      seen.clear();
      CollectingSink sink;
      ASSERT_EQ(Pass("in", utf8, "\r\n", blockSize, sink, rewrite).outcome, LinePassResult::Done);
      EXPECT_EQ(seen, (std::vector<std::string>{"keep", longLine, "\x82\xA0/b", "last"}));
      WriteBytes("expected", "keep\r\n[" + longLine + "]\r\n[\x82\xA0/b]\r\nlast");
      EXPECT_EQ(sink.all, LineByLine("expected", utf8, "\r\n"));
      WriteBytes("in", "keep\r\n" + longLine + "\r\n\x82\xA0/b\rlast");
    }
  }
}

// The UTF-8 export counts the characters that became U+FFFD, and the line of the first, also
// when the line comes in pieces; the Shift_JIS export converts nothing.
TEST(ExportLinePass, CountsTheCharactersItCouldNotConvertAndTheLineOfTheFirst) {
  ScratchDirectory dir;
  struct Case {
    std::string text;
    std::uint64_t count;
    std::uint64_t firstLine;
  };
  const Case cases[] = {
      {"a\r\n\x82\xA0\r\n", 0, 0},
      {"a\r\nb\r\nc\x80\x82\r\xFD\r\n", 3, 3},  // 0x80, a lead byte cut by CR, 0xFD
      {"a\r\n" + std::string(100, 'x') + "\x85\x40" + std::string(100, 'y') + "\r\n\xA0", 2, 2},
  };
  for (const Case& c : cases) {
    WriteBytes("in", c.text);
    for (std::size_t blockSize : {2, 7, 4096}) {
      SCOPED_TRACE(::testing::PrintToString(c.text) + " block " + std::to_string(blockSize));
      CollectingSink utf8, shiftJis;
      const LinePassResult decoded = Pass("in", true, "\n", blockSize, utf8);
      EXPECT_EQ(decoded.unconverted, c.count);
      EXPECT_EQ(decoded.firstUnconvertedLine, c.firstLine);
      const LinePassResult copied = Pass("in", false, "\r\n", blockSize, shiftJis);
      EXPECT_EQ(copied.unconverted, 0u);
      EXPECT_EQ(copied.firstUnconvertedLine, 0u);
    }
  }
}

// With a rewrite the count is of what the rewrite gave, and the line is still the merged file's:
// a line that loses its bad bytes no longer counts, one that gains some does.
TEST(ExportLinePass, CountsTheUnconvertedCharactersOfTheRewrittenLines) {
  ScratchDirectory dir;
  // "fix" drops the bytes after "!", "break" adds a lone 0x80.
  const LineRewrite rewrite = [](std::string_view line, std::string& rewritten) {
    if (line.starts_with("fix")) rewritten = line.substr(0, line.find('!'));
    else if (line.starts_with("break")) rewritten = std::string(line) + "\x80";
    else return false;
    return true;
  };
  struct Case {
    std::string text;
    std::uint64_t count;
    std::uint64_t firstLine;
  };
  const Case cases[] = {
      {"a\r\nfix!\x80\x80\r\nb\r\n", 0, 0},
      {"a\r\nfix!\x80\r\nb\x80\rbreak\r\n", 2, 3},
      {"a\r\n" + std::string(300, 'x') + "\r\nbreak" + std::string(300, 'y') + "\r\n\xFD", 2, 3},
  };
  for (const Case& c : cases) {
    WriteBytes("in", c.text);
    for (std::size_t blockSize : {2, 7, 4096}) {
      SCOPED_TRACE(::testing::PrintToString(c.text) + " block " + std::to_string(blockSize));
      CollectingSink sink;
      const LinePassResult result = Pass("in", true, "\n", blockSize, sink, rewrite);
      ASSERT_EQ(result.outcome, LinePassResult::Done);
      EXPECT_EQ(result.unconverted, c.count);
      EXPECT_EQ(result.firstUnconvertedLine, c.firstLine);
    }
  }
}

// A sink that fails at any call ends the pass there, with the thread of the rewrite stopped
// wherever it was (ahead, or waiting for room); what the rewrite throws reaches the caller.
TEST(ExportLinePass, ARewrittenPassStopsCleanlyWhenTheSinkFailsOrTheRewriteThrows) {
  ScratchDirectory dir;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<img src=\"/" + std::to_string(i) + ".jpg\">\r\n";
  WriteBytes("in", text);
  std::size_t seen = 0;
  const LineRewrite rewrite = [&seen](std::string_view line, std::string& rewritten) {
    ++seen;
    rewritten = "[" + std::string(line) + "]";
    return true;
  };
  struct FailingSink final : ExportSink {
    bool Text(std::string_view, std::span<const EntryEnd>, std::uint64_t) override { return ++calls < failAt; }
    int calls = 0;
    int failAt = 0;
  };
  for (const int failAt : {1, 2, 5, 40}) {
    SCOPED_TRACE("failing at call " + std::to_string(failAt));
    FailingSink sink;
    sink.failAt = failAt;
    seen = 0;
    InputFile in;
    ASSERT_TRUE(in.Open("in"));
    EXPECT_EQ(RunExportLinePass(in, nullptr, "\r\n", rewrite, sink, 16).outcome, LinePassResult::WriteFailed);
    EXPECT_EQ(sink.calls, failAt);
    EXPECT_LT(seen, 200u) << "the reads went on after the sink failed";
  }
  const LineRewrite throwing = [](std::string_view line, std::string&) -> bool {
    if (line.find("/7.jpg") != std::string_view::npos) throw std::runtime_error("out of room");
    return false;
  };
  CollectingSink sink;
  EXPECT_THROW(Pass("in", false, "\r\n", 16, sink, throwing), std::runtime_error);
  EXPECT_TRUE(text.starts_with(sink.all));
  EXPECT_EQ(sink.all.find("/7.jpg"), std::string::npos) << "the line that threw was written";
}

}  // namespace
