// The crawl journal: a stopped round goes on, a whole one gives way to a new round that keeps what is done.
#include "crawl_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_directory.h"

namespace {

std::vector<std::string> Drain(CrawlState& state) {
  std::vector<std::string> out;
  for (std::string address; state.Next(address);) out.push_back(address);
  return out;
}

class CrawlStateTest : public ::testing::Test {
 protected:
  CrawlStateTest() { std::filesystem::create_directories(journal_.parent_path()); }
  bool Open(CrawlState& state, std::string& error) { return state.Open(journal_, seeds_, keep_, error); }

  ScratchDirectory scratch_;
  std::filesystem::path journal_ = scratch_.path() / "blog" / "state.txt";
  const std::vector<std::string> seeds_ = {"top", "feed"};
  // The articles are kept across rounds; the pages read for links are read again.
  const CrawlState::Keep keep_ = [](const std::string& address) { return address.starts_with("a"); };
};

TEST_F(CrawlStateTest, AStoppedRoundGoesOnAndLooksAgainAtWhatItFailedOnOrSaved) {
  std::string error;
  {
    CrawlState state;
    ASSERT_TRUE(Open(state, error)) << error;
    std::string next;
    ASSERT_TRUE(state.Next(next));
    EXPECT_EQ(next, "top");
    EXPECT_TRUE(state.Queue("a1"));
    EXPECT_TRUE(state.Queue("a2"));
    EXPECT_TRUE(state.Queue("a3"));
    EXPECT_TRUE(state.Queue("page2"));
    EXPECT_FALSE(state.Queue("a1"));
    state.MarkDone("top");
    ASSERT_TRUE(state.Next(next));  // feed, taken but not finished when the run stops
    state.MarkDone("a1");            // saved
    state.MarkFailed("a2");          // HTML, say: asked for again by the next run
  }
  CrawlState resumed;
  ASSERT_TRUE(Open(resumed, error)) << error;
  EXPECT_FALSE(resumed.Queue("top"));
  EXPECT_TRUE(resumed.DoneBefore("a1"));
  EXPECT_FALSE(resumed.DoneBefore("a2"));
  EXPECT_FALSE(resumed.DoneBefore("top"));
  EXPECT_EQ(Drain(resumed), (std::vector<std::string>{"feed", "a1", "a2", "a3", "page2"}));
}

TEST_F(CrawlStateTest, ANewRoundWalksEveryPageAgainAndKnowsWhatWasSaved) {
  std::string error;
  {
    CrawlState state;
    ASSERT_TRUE(Open(state, error));
    state.Queue("a1");
    state.Queue("a2");
    state.Queue("page2");
    for (std::string next; state.Next(next);) {
      if (next == "a2") state.MarkFailed(next); else state.MarkDone(next);
    }
    state.FinishRound();
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CrawlState again;
    ASSERT_TRUE(Open(again, error)) << error;
    // Every page is read again and every article looked at again; only the saved ones count as done before.
    EXPECT_TRUE(again.Queue("page2"));
    EXPECT_TRUE(again.Queue("a1"));
    EXPECT_TRUE(again.Queue("a2"));
    EXPECT_TRUE(again.Queue("a3"));
    EXPECT_FALSE(again.Queue("a3"));
    EXPECT_TRUE(again.DoneBefore("a1"));
    EXPECT_FALSE(again.DoneBefore("a2"));
    EXPECT_FALSE(again.DoneBefore("page2"));
    EXPECT_EQ(Drain(again), (std::vector<std::string>{"top", "feed", "page2", "a1", "a2", "a3"}));
    again.MarkDone("a1");
    again.FinishRound();
  }
}

TEST_F(CrawlStateTest, AJournalCutMidLineLosesOnlyThatLine) {
  std::string error;
  {
    CrawlState state;
    ASSERT_TRUE(Open(state, error));
    state.Queue("a1");
  }
  std::ofstream(journal_, std::ios::binary | std::ios::app) << "Q a2-cut";  // a crash while writing
  {
    CrawlState resumed;
    ASSERT_TRUE(Open(resumed, error));
    resumed.Queue("a3");
    EXPECT_EQ(Drain(resumed), (std::vector<std::string>{"top", "feed", "a1", "a3"}));
  }
  CrawlState again;
  ASSERT_TRUE(Open(again, error));
  EXPECT_EQ(Drain(again), (std::vector<std::string>{"top", "feed", "a1", "a3"}));
}

TEST_F(CrawlStateTest, AnotherFileIsNotTakenForAJournal) {
  std::filesystem::create_directories(journal_.parent_path());
  std::ofstream(journal_, std::ios::binary) << "something else\n";
  CrawlState state;
  std::string error;
  EXPECT_FALSE(Open(state, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
