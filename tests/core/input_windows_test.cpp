// InputWindows: mapped windows give the file's bytes in order; a file cut short under a window fails the read, no crash.
#include "input_windows.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "scratch_directory.h"

namespace {

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  return bytes;
}

// Every window in order, joined, and the sizes seen.
std::string ReadAll(InputFile& in, std::size_t readSize, std::size_t mapSize, std::size_t& largest) {
  InputWindows windows(in, readSize, mapSize);
  std::string all;
  largest = 0;
  const char* data = nullptr;
  for (std::ptrdiff_t got; (got = windows.Next(data)) != 0;) {
    EXPECT_GT(got, 0) << SystemReason(in.error());
    if (got < 0) break;
    all.append(data, static_cast<std::size_t>(got));
    largest = std::max(largest, static_cast<std::size_t>(got));
  }
  return all;
}

TEST(InputWindows, GiveTheWholeFileInWindowsOfTheSizeAsked) {
  ScratchDirectory dir;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  struct Case {
    std::size_t fileSize;
    std::size_t readSize;
    std::size_t mapSize;
    std::size_t largest;  // the largest window: the map size rounded up to pages, or the read size
  };
  const Case cases[] = {
      {0, 64, page, 0},
      {1, 64, page, 1},
      {3 * page + 5, 64, page, page},
      {3 * page + 5, 64, 1, page},  // windows are whole pages
      {3 * page, 64, 2 * page, 2 * page},
      {3 * page + 5, 1000, 0, 1000},  // no mapping asked: reads
  };
  for (const Case& c : cases) {
    const std::string bytes = Pattern(c.fileSize);
    WriteBytes("in", bytes);
    InputFile in;
    ASSERT_TRUE(in.Open("in"));
    std::size_t largest = 0;
    EXPECT_EQ(ReadAll(in, c.readSize, c.mapSize, largest), bytes) << c.fileSize << " " << c.mapSize;
    EXPECT_EQ(largest, c.largest) << c.fileSize << " " << c.mapSize;
  }
}

TEST(InputWindows, WhatIsNoRegularFileIsRead) {
  ScratchDirectory dir;
  std::filesystem::create_directory("folder");
  InputFile in;
  ASSERT_TRUE(in.Open("folder"));  // opens on this system; reading it fails
  InputWindows windows(in, 64, 1 << 20);
  const char* data = nullptr;
  EXPECT_EQ(windows.Next(data), -1);
  EXPECT_EQ(in.error(), EISDIR);
}

// Another program empties the file while a window is mapped: the window's bytes read as zeros
// and the next call fails, where touching the lost pages would otherwise end the process.
TEST(InputWindows, FileCutShortUnderAWindowFailsTheNextCall) {
  ScratchDirectory dir;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  WriteBytes("in", Pattern(4 * page));
  InputFile in;
  ASSERT_TRUE(in.Open("in"));
  InputWindows windows(in, 64, 2 * page);
  const char* data = nullptr;
  ASSERT_EQ(windows.Next(data), static_cast<std::ptrdiff_t>(2 * page));
  EXPECT_EQ(data[page], Pattern(4 * page)[page]);
  std::filesystem::resize_file("in", 0);
  const volatile char* lost = data;
  EXPECT_EQ(lost[page + 1], 0);
  EXPECT_EQ(lost[0], 0);
  EXPECT_EQ(windows.Next(data), -1);
  EXPECT_EQ(in.error(), EIO);
}

// The handler is there only while the windows are: afterwards SIGBUS is handled as before.
TEST(InputWindows, PutTheEarlierSigbusHandlingBack) {
  ScratchDirectory dir;
  WriteBytes("in", "abc");
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGBUS, nullptr, &before), 0);
  {
    InputFile in;
    ASSERT_TRUE(in.Open("in"));
    std::size_t largest = 0;
    EXPECT_EQ(ReadAll(in, 64, 1 << 20, largest), "abc");
  }
  struct sigaction after {};
  ASSERT_EQ(sigaction(SIGBUS, nullptr, &after), 0);
  EXPECT_EQ(after.sa_flags & SA_SIGINFO, before.sa_flags & SA_SIGINFO);
  if (after.sa_flags & SA_SIGINFO)
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
  else
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
