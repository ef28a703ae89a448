// The worker thread of a page's long job.
#include "background_job.h"

// Owns one worker thread at a time: the page calls Start, polls Finished, may call RequestStop,
// and takes the thread back with Join.
BackgroundJob::~BackgroundJob() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
}

void BackgroundJob::Start(std::function<void(std::stop_token)> work) {
  // Assigning over a live jthread would ask it to stop; joining first lets earlier work run to its
  // end.
  Join();
  {
    std::lock_guard lock(mutex_);
    finished_ = false;
  }
  thread_ = std::jthread([this, work = std::move(work)](std::stop_token stop) {
    work(stop);
    std::lock_guard lock(mutex_);
    finished_ = true;
  });
}

bool BackgroundJob::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void BackgroundJob::RequestStop() {
  if (thread_.joinable()) thread_.request_stop();
}

void BackgroundJob::Join() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundJob::Sleep(const std::stop_token& stop, std::chrono::milliseconds wait) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  // The predicate stays false, so only a stop or the timeout ends the wait.
  woken.wait_for(lock, stop, wait, [] { return false; });
}
