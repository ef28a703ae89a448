// A body held in memory up to a limit, started over when the fetcher retries: a page, or robots.txt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "polite_fetcher.h"

// What lies beyond the limit is dropped, not refused: the caller tells a body that was too long by its size.
class MemorySink final : public RestartableSink {
 public:
  explicit MemorySink(std::size_t limit) : limit_(limit) {}
  bool Write(std::string_view piece) override {
    if (bytes.size() < limit_) bytes.append(piece.substr(0, limit_ - bytes.size()));
    return true;
  }
  bool Restart() override {
    bytes.clear();
    return true;
  }
  std::string bytes;

 private:
  std::size_t limit_;
};
