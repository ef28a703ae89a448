// A fetch's body kept in a string, started over when the fetcher retries (a plain client never asks it to).
#pragma once

#include <string>
#include <string_view>

#include "polite_fetcher.h"

class StringSink final : public RestartableSink {
 public:
  bool Write(std::string_view piece) override {
    text.append(piece);
    return true;
  }
  bool Restart() override {
    text.clear();
    return true;
  }
  std::string text;
};
