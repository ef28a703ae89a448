// The command-line image tests' fixture: a scratch folder, and the tool's retries and timeout made short for a local server.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "scratch_directory.h"

class QuickCliTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("HAKOBINGER_RETRY_BASE_MS", "10", 1);
    setenv("HAKOBINGER_HTTP_TIMEOUT_MS", "1000", 1);
  }
  ScratchDirectory scratch_;
};

// Article number's MT entry with body, as the merged file holds it.
inline std::string Entry(int number, const std::string& body) {
  return "TITLE: 記事" + std::to_string(number) + "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n" + body +
         "\r\n-----\r\n--------\r\n";
}
