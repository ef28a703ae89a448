// BackgroundJob: one long job of a page on a worker thread, which the page starts, asks to stop, and waits for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class BackgroundJob {
 public:
  BackgroundJob() = default;
  // A job still running is asked to stop and waited for: no thread outlives its page.
  ~BackgroundJob();
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Runs the work on a new thread; the token says when the page wants it to stop.
  void Start(std::function<void(std::stop_token)> work);
  // Started and not yet taken back with Join.
  bool Running() const { return thread_.joinable(); }
  // The work has returned (a Join then does not wait).
  bool Finished() const;
  void RequestStop();
  bool StopRequested() const { return thread_.get_stop_token().stop_requested(); }
  // Waits for the work to return.
  void Join();

  // A wait inside the work that a stop cuts short.
  static void Sleep(const std::stop_token& stop, std::chrono::milliseconds wait);

 private:
  std::jthread thread_;
  mutable std::mutex mutex_;
  bool finished_ = false;
};
