// The job's controls shared by the pages of ハコビンガー＋.
#include "page_job.h"

#include "download_progress.h"
#include "page_view.h"
#include "platform.h"

// Stops, ends and takes back a page's background job, keeps its button and timer in step, and
// words the time left.
void StopJobClick(BackgroundJob& job, PageView& view) {
  if (!job.Running()) return;
  job.RequestStop();
  view.SetEnabled("Command2", false);
}

bool EndJobBeforeClose(BackgroundJob& job, PageView& view, std::string_view question) {
  if (!job.Running()) return true;
  if (!CurrentPlatform().Ask(question)) return false;
  job.RequestStop();
  // Blocks the caller until the work has returned, so the program does not end under a live
  // worker.
  job.Join();
  view.StopTimer();
  return true;
}

void TakeBackEndedJob(BackgroundJob& job, PageView& view) {
  job.Join();
  view.StopTimer();
}

std::string TimeLeftWords(std::chrono::steady_clock::duration spent, std::uint64_t done, std::uint64_t left) {
  if (done == 0 || left == 0) return {};
  // 10 s for 4 done is 2500 ms each, so 6 left give 15 s; the zero check above guards this
  // division.
  const auto each = std::chrono::duration_cast<std::chrono::milliseconds>(spent) / static_cast<long long>(done);
  return "　残り " + DurationText(std::chrono::duration_cast<std::chrono::seconds>(each * static_cast<long long>(left)));
}
