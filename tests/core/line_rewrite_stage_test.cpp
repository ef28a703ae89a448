// The rewrite stage's own edges: a read that fails part way, a line longer than a block, a stop while it is ahead.
#include "line_rewrite_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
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
                              std::string(block.data() + line.end, line.next - line.end));
    if (block.end != RewrittenBlock::End::More) {
      drained.end = block.end;
      return drained;
    }
  }
}

const LineRewrite::Lane kBracketsAroundImages = [](std::string_view line, std::string& rewritten) {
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

// A read that throws (no memory for a longer line) ends the blocks the same way, with the throw
// instead of ReadFailed, after the lines the reads before it completed.
TEST(LineRewriteStage, AReadThatThrowsComesAfterTheLinesBefore) {
  ScriptedReads reads{"img a\r\nplain\r\nimg b\r\nlast"};
  LineRewriteStage stage(
      [&reads](char* into, std::size_t size) {
        if (reads.reads == 2) throw std::bad_alloc();  // the third read
        return reads.Read(into, size);
      },
      kBracketsAroundImages, 8);
  std::vector<std::string> lines;
  EXPECT_THROW(
      for (;;) {
        const RewrittenBlock& block = stage.Next();
        for (const RewrittenLine& line : block.lines)
          lines.push_back(std::string(block.Line(line)) + std::string(block.data() + line.end, line.next - line.end));
      },
      std::bad_alloc);
  EXPECT_EQ(lines, (std::vector<std::string>{"[img a]\r\n", "plain\r\n"}));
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

// 5,000 short lines, every third naming an image: far more 16-byte blocks than the stage holds.
struct ManyLines {
  ManyLines() {
    for (int i = 0; i < 5000; ++i) {
      const std::string line = (i % 3 ? "plain " : "img ") + std::to_string(i);
      original.push_back(line);
      text += line + "\r\n";
      expected.push_back((i % 3 ? line : "[" + line + "]") + "\r\n");
    }
  }
  std::string text;
  std::vector<std::string> original, expected;
};

// Takes every block: all the expected lines come, in order, or with a throw at line throwAt
// (from 0) the lines before it but those of its own block, which comes whole or not at all.
void ExpectInOrderUpTo(LineRewriteStage& stage, const std::vector<std::string>& expected, int throwAt) {
  std::vector<std::string> got;
  bool thrown = false;
  try {
    for (;;) {
      const RewrittenBlock& block = stage.Next();
      for (const RewrittenLine& found : block.lines)
        got.push_back(std::string(block.Line(found)) + std::string(block.data() + found.end, found.next - found.end));
      if (block.end != RewrittenBlock::End::More) {
        EXPECT_EQ(block.end, RewrittenBlock::End::AtEnd);
        break;
      }
    }
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  EXPECT_EQ(thrown, throwAt >= 0);
  if (throwAt < 0) {
    EXPECT_EQ(got, expected);
  } else {
    ASSERT_LE(got.size(), static_cast<std::size_t>(throwAt));
    EXPECT_GT(got.size() + 3, static_cast<std::size_t>(throwAt));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
  }
}

// Many more blocks than the stage holds at once, handed on in batches: every line comes once, in
// the file's order, rewritten; a throw from the rewrite comes after the blocks before its own.
TEST(LineRewriteStage, ManyBlocksComeInOrderAndAThrowComesAfterThoseBefore) {
  const ManyLines many;
  for (const int throwAt : {-1, 0, 40, 4999}) {
    SCOPED_TRACE("throw at line " + std::to_string(throwAt));
    ScriptedReads reads{many.text};
    int line = 0;
    const LineRewrite rewrite = [&](std::string_view now, std::string& rewritten) {
      if (line++ == throwAt) throw std::runtime_error("rewrite failed");
      return kBracketsAroundImages(now, rewritten);
    };
    LineRewriteStage stage([&reads](char* into, std::size_t size) { return reads.Read(into, size); }, rewrite, 16);
    ExpectInOrderUpTo(stage, many.expected, throwAt);
  }
}

// Several lanes, each given whole batches and told their numbers: the blocks still come in the
// file's order, every line once, and a throw on one lane comes after the lines before it.
TEST(LineRewriteStage, SeveralLanesHandOnInTheFilesOrder) {
  const ManyLines many;
  constexpr std::size_t kLanes = 4;
  for (const int throwAt : {-1, 0, 2500, 4999}) {
    SCOPED_TRACE("throw at line " + std::to_string(throwAt));
    const std::string throwing = throwAt < 0 ? "" : many.original[static_cast<std::size_t>(throwAt)];
    std::vector<LineRewrite::Lane> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
      lanes.emplace_back([&throwing](std::string_view now, std::string& rewritten) {
        if (now == throwing) throw std::runtime_error("rewrite failed");
        return kBracketsAroundImages(now, rewritten);
      });
    std::vector<std::vector<std::uint64_t>> batchesOf(kLanes);  // each written by its lane's thread only
    const LineRewrite rewrite(std::move(lanes), [&batchesOf](std::size_t lane, std::uint64_t batch) {
      batchesOf[lane].push_back(batch);
    });
    ScriptedReads reads{many.text};
    {
      LineRewriteStage stage([&reads](char* into, std::size_t size) { return reads.Read(into, size); }, rewrite, 16);
      ExpectInOrderUpTo(stage, many.expected, throwAt);
    }
    if (throwAt >= 0) continue;
    // Each batch went to one lane, each lane's in rising order.
    std::vector<std::uint64_t> all;
    for (const std::vector<std::uint64_t>& numbers : batchesOf) {
      EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
      all.insert(all.end(), numbers.begin(), numbers.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_GT(all.size(), 100u);
    for (std::size_t at = 0; at < all.size(); ++at) ASSERT_EQ(all[at], at);
  }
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
