// The rewrite stage's own edges: a read that fails part way, a line longer than a block, a stop while it is ahead.
#include "line_rewrite_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads text in the sizes asked for; the read numbered failAt (from 1) fails.
struct ScriptedReads {
  std::string text;
  int failAt = 0;
  std::size_t at = 0;
  int reads = 0;
  std::vector<std::size_t> asked;

  std::ptrdiff_t Read(char* into, std::size_t size) {
    asked.push_back(size);
    if (++reads == failAt) return -1;
    const std::size_t n = std::min(size, text.size() - at);
    std::memcpy(into, text.data() + at, n);
    at += n;
    return static_cast<std::ptrdiff_t>(n);
  }
};

// Every block up to the last one the stage hands on: its lines as now, each with its terminator.
struct Drained {
  std::vector<std::string> lines;
  RewrittenBlock::End end = RewrittenBlock::End::More;
};

Drained Drain(LineRewriteStage& stage) {
  Drained drained;
  for (;;) {
    const RewrittenBlock& block = stage.Next();
    for (const RewrittenLine& line : block.lines)
      drained.lines.push_back(std::string(block.Line(line)) +
                              std::string(block.bytes.data() + line.end, line.next - line.end));
    if (block.end != RewrittenBlock::End::More) {
      drained.end = block.end;
      return drained;
    }
  }
}

const LineRewrite kBracketsAroundImages = [](std::string_view line, std::string& rewritten) {
  if (line.find("img") == std::string_view::npos) return false;
  rewritten.append("[").append(line).append("]");
  return true;
};

// A read that fails after some went well: the lines those completed come first, rewritten, then
// the failure; the unfinished line is not handed on.
TEST(LineRewriteStage, AReadThatFailsPartWayEndsTheBlocksAfterTheLinesBefore) {
  struct Case {
    int failAt;
    std::vector<std::string> lines;
  };
  const std::string text = "img a\r\nplain\r\nimg b\r\nlast";
  const Case cases[] = {
      {1, {}},
      {2, {"[img a]\r\n"}},                            // reads of 8: "img a\r\np", then the failure
      {3, {"[img a]\r\n", "plain\r\n"}},
      {5, {"[img a]\r\n", "plain\r\n", "[img b]\r\n"}},  // "last" has no end until the end of the file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("failing read " + std::to_string(c.failAt));
    ScriptedReads reads{text, c.failAt};
    LineRewriteStage stage([&reads](char* into, std::size_t size) { return reads.Read(into, size); },
                           kBracketsAroundImages, 8);
    const Drained drained = Drain(stage);
    EXPECT_EQ(drained.end, RewrittenBlock::End::ReadFailed);
    EXPECT_EQ(drained.lines, c.lines);
  }
}

// A line that fills the block makes the next reads twice as large, as the line pass's buffer
// grows, so that the rewrite sees it whole; a lone CR at a block's end waits for the next read.
TEST(LineRewriteStage, ALineLongerThanABlockComesWholeAndTheReadsGrowForIt) {
  const std::string longLine = "img " + std::string(20, 'x');
  ScriptedReads reads{"ab\r" + longLine + "\r\nc"};
  LineRewriteStage stage([&reads](char* into, std::size_t size) { return reads.Read(into, size); },
                         kBracketsAroundImages, 3);
  const Drained drained = Drain(stage);
  EXPECT_EQ(drained.end, RewrittenBlock::End::AtEnd);
  EXPECT_EQ(drained.lines, (std::vector<std::string>{"ab\r", "[" + longLine + "]\r\n", "c"}));
  // "ab\r" fills the first block of 3 and waits: the block becomes 6, and each time the long line
  // fills it, twice that; each read asks for the room after the kept bytes.
  EXPECT_EQ(reads.asked, (std::vector<std::size_t>{3, 3, 3, 6, 12, 24, 47}));
}

// A stage dropped while it reads ahead, or waits for room, stops and is joined.
TEST(LineRewriteStage, DroppedWhileAheadItStops) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "img " + std::to_string(i) + "\r\n";
  for (const int taken : {0, 1, 3}) {
    ScriptedReads reads{text};
    {
      LineRewriteStage stage([&reads](char* into, std::size_t size) { return reads.Read(into, size); },
                             kBracketsAroundImages, 16);
      for (int i = 0; i < taken; ++i) stage.Next();
    }
    EXPECT_LT(reads.at, text.size()) << "after " << taken << " blocks";
  }
}

}  // namespace
