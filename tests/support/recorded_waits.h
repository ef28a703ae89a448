// A fetcher's waits recorded, not slept: the clock it is given moves on by each wait instead.
#pragma once

#include <chrono>
#include <vector>

#include "polite_fetcher.h"

struct RecordedWaits {
  std::vector<std::chrono::milliseconds> sleeps;
  std::chrono::milliseconds slept{0};

  PoliteFetcher::Sleep Sleeper() {
    return [this](std::chrono::milliseconds delay) {
      sleeps.push_back(delay);
      slept += delay;
    };
  }
  PoliteFetcher::Clock Clock() {
    return [this] { return std::chrono::steady_clock::now() + slept; };
  }
};
