// The crawl journal: a stopped round goes on, a whole one gives way to a new round that keeps what is done.
#include "crawl_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_directory.h"

namespace {

// Takes addresses without marking them done or failed. In the journal they stay unfinished, so
// opening it again hands out the same ones.
std::vector<std::string> Drain(CrawlState& state) {
  std::vector<std::string> out;
  for (std::string address; state.Next(address);) out.push_back(address);
  return out;
}

// The folder of the journal does not exist at first, so Open() has to create it. scratch_ must be
// declared before journal_, whose initializer uses it.
class CrawlStateTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch_;
  std::filesystem::path journal_ = scratch_.path() / "blog" / "state.txt";
  const std::vector<std::string> seeds_ = {"top", "feed"};
};

TEST_F(CrawlStateTest, AStoppedRoundGoesOnWithWhatWasQueued) {
  std::string error;
  {
    CrawlState state;
    ASSERT_TRUE(state.Open(journal_, seeds_, error)) << error;
    std::string next;
    ASSERT_TRUE(state.Next(next));
    EXPECT_EQ(next, "top");
    EXPECT_TRUE(state.Queue("a1"));
    EXPECT_TRUE(state.Queue("a2"));
    EXPECT_FALSE(state.Queue("a1"));
    state.MarkDone("top");
    // Taking an address does not finish it. With no MarkDone, feed must come again after the
    // restart, ahead of a1 and a2, which were queued later.
    ASSERT_TRUE(state.Next(next));  // feed, taken but not finished when the run stops
  }
  CrawlState resumed;
  ASSERT_TRUE(resumed.Open(journal_, seeds_, error)) << error;
  EXPECT_TRUE(resumed.IsDone("top"));
  EXPECT_EQ(Drain(resumed), (std::vector<std::string>{"feed", "a1", "a2"}));
}

TEST_F(CrawlStateTest, ANewRoundKeepsWhatIsDoneAndTriesFailuresAgain) {
  std::string error;
  {
    CrawlState state;
    ASSERT_TRUE(state.Open(journal_, seeds_, error));
    state.Queue("a1");
    state.Queue("a2");
    state.Queue("page2");
    for (std::string next; state.Next(next);) {
      if (next == "a2") state.MarkFailed(next); else state.MarkDone(next);
    }
    // Closes the round, so the next Open() starts a new one instead of going on with this one.
    state.FinishRound();
  }
  CrawlState again;
  ASSERT_TRUE(again.Open(journal_, seeds_, error)) << error;
  // The seeds are fetched again; a link found again to a done page is not queued.
  EXPECT_FALSE(again.Queue("a1"));
  EXPECT_FALSE(again.Queue("page2"));
  EXPECT_TRUE(again.Queue("a2"));
  EXPECT_TRUE(again.Queue("a3"));
  // The seeds lead although they were done in the last round; a2 is back because it had failed,
  // and a3 is new.
  EXPECT_EQ(Drain(again), (std::vector<std::string>{"top", "feed", "a2", "a3"}));
}

TEST_F(CrawlStateTest, AJournalCutMidLineLosesOnlyThatLine) {
  std::string error;
  {
    CrawlState state;
    ASSERT_TRUE(state.Open(journal_, seeds_, error));
    state.Queue("a1");
  }
  // The record has no line end. The temporary stream closes at the end of this statement, so the
  // bytes are in the file before the journal is opened again.
  std::ofstream(journal_, std::ios::binary | std::ios::app) << "Q a2-cut";  // a crash while writing
  {
    CrawlState resumed;
    ASSERT_TRUE(resumed.Open(journal_, seeds_, error));
    // Written after the cut record. The third opening shows that a3 did not run together with the
    // remains of that line.
    resumed.Queue("a3");
    EXPECT_EQ(Drain(resumed), (std::vector<std::string>{"top", "feed", "a1", "a3"}));
  }
  CrawlState again;
  ASSERT_TRUE(again.Open(journal_, seeds_, error));
  EXPECT_EQ(Drain(again), (std::vector<std::string>{"top", "feed", "a1", "a3"}));
}

TEST_F(CrawlStateTest, AnotherFileIsNotTakenForAJournal) {
  // An output stream does not create missing folders, so the foreign file needs its parent made
  // first.
  std::filesystem::create_directories(journal_.parent_path());
  std::ofstream(journal_, std::ios::binary) << "something else\n";
  CrawlState state;
  std::string error;
  EXPECT_FALSE(state.Open(journal_, seeds_, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
