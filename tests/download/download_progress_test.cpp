// The progress of a run of downloads: a line per file to a pipe, one line in place on a terminal, and the summary.
#include "download_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::chrono_literals;

// Feeds DownloadProgress a set order of file results and compares the whole output text, so a
// changed blank or escape code shows as a failure. Time comes from a clock that moves only when a
// test adds to it, which makes the time left exact. That clock hands out a function pointing back
// to itself, so it is declared before the progress and outlives it.
struct FakeClock {
  std::chrono::steady_clock::time_point now{};
  DownloadProgress::Clock clock() {
    return [this] { return now; };
  }
};

TEST(DownloadProgress, ToAPipeOneLinePerFile) {
  std::ostringstream out;
  FakeClock time;
  DownloadProgress progress(out, false, 3, time.clock());
  progress.Finished("https://h/a.jpg", FileState::Downloaded, 20480);
  progress.Finished("https://h/b.jpg", FileState::AlreadyThere, 0);
  progress.Finished("https://h/c.jpg", FileState::Missing, 0, "404");
  progress.End();
  EXPECT_EQ(out.str(),
            "[1/3] 取得 / got 20,480 bytes  https://h/a.jpg\n"
            "[2/3] 既存 / already there  https://h/b.jpg\n"
            "[3/3] 元にない / missing  https://h/c.jpg  (404)\n");
  EXPECT_EQ(progress.tally().downloaded, 1u);
  EXPECT_EQ(progress.tally().alreadyThere, 1u);
  EXPECT_EQ(progress.tally().missing, 1u);
  // Nothing failed here; the one missing file is enough to make the run not whole.
  EXPECT_FALSE(progress.tally().whole());
}

TEST(DownloadProgress, OnATerminalOneLineInPlaceWithTheTimeLeft) {
  std::ostringstream out;
  FakeClock time;
  DownloadProgress progress(out, true, 4, time.clock());
  time.now += 2s;
  progress.Finished("https://h/a.jpg", FileState::Downloaded, 2048);
  time.now += 2s;
  // A failed file counts as done: 2 of 4 took 4 s, so the other two need 4 s more, where one file
  // in 2 s gave 0:06 before.
  progress.Finished("https://h/b.jpg", FileState::Failed, 0, "500");
  // End writes the line break, as the updates only return to the start of the line.
  progress.End();
  EXPECT_EQ(out.str(),
            "\r1/4  2.0 KB  失敗 / failed 0  残り / left 0:06\x1b[K"
            "\r2/4  2.0 KB  失敗 / failed 1  残り / left 0:04\x1b[K\n");
}

TEST(DownloadSummary, CountsAndListsWhatIsNotThere) {
  DownloadTally tally;
  // 40,960,000 bytes / 1,048,576 = 39.06, shown as 39.1 MB.
  tally.downloaded = 1998, tally.bytes = 40960000, tally.alreadyThere = 3, tally.missing = 1, tally.failed = 1;
  tally.notThere = {"https://h/gone.jpg  404", "https://h/bad.jpg  not an image (text/html)"};
  EXPECT_EQ(DownloadSummaryText(tally),
            "ダウンロードした / downloaded: 1,998 (39.1 MB)\n"
            "前からあった / already there: 3\n"
            "元にない (404) / missing at the source: 1\n"
            "失敗 / failed: 1\n"
            "まだないもの / not there:\n"
            "  https://h/gone.jpg  404\n"
            "  https://h/bad.jpg  not an image (text/html)\n");
  EXPECT_EQ(DurationText(3725s), "1:02:05");
}

}  // namespace
