// CheckImportFile on a 200 MB import file: every entry counted, and memory that does not grow with the file.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <fstream>
#include <string>

#include "import_check.h"
#include "scratch_directory.h"

namespace {

#ifdef __linux__

// Entries of about 20 KB each: Japanese text in lines of a few hundred bytes, images on the
// source service, one comment; every title differs.
std::uint64_t WriteImportFile(const std::filesystem::path& path, std::uint64_t bytes) {
  std::string body;
  while (body.size() < 20 * 1024)
    body += "<p>今日は近所の公園で桜が満開でした。写真をたくさん撮りました。<img src=\"https://fanblogs.jp/p/"
            "img/a.jpg\"></p>\n";
  std::ofstream out(path, std::ios::binary);
  std::uint64_t entries = 0;
  std::string entry;
  for (std::uint64_t written = 0; written < bytes; written += entry.size(), ++entries) {
    entry.clear();  // the same string every time, so that the writing leaves no freed memory behind
    entry.append("TITLE: 日記 その").append(std::to_string(entries)).append("\nDATE: 04/01/2012 12:00:00\n-----\nBODY:\n");
    entry.append(body).append("-----\nCOMMENT:\nAUTHOR: 読者\nDATE: 04/01/2012 12:30:00\nいつも楽しみにしています！\n-----\n--------\n");
    out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
  }
  EXPECT_TRUE(out.good());
  return entries;
}

// A line "NAME: N kB" of the process's status, in KB, or -1.
long StatusKilobytes(const char* name) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  long value = -1;
  const std::string prefix = std::string(name) + ": %ld kB";
  while (status && std::fgets(line, sizeof line, status))
    if (std::sscanf(line, prefix.c_str(), &value) == 1) break;
  if (status) std::fclose(status);
  return value;
}

// The memory, in KB, that a child process takes to check the file: its peak over what it had at
// the start, which is the test's own; -1 if the check miscounted.
long KilobytesOfCheck(const std::filesystem::path& path, std::uint64_t entries) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    const long before = StatusKilobytes("VmRSS");
    CheckOptions options;
    options.targets = DestinationsWithLimits();
    options.sourceBaseUrl = "https://fanblogs.jp";
    const CheckResult result = CheckImportFile(path, options);
    long peak = -1;
    // The only findings a large file may have: too large and too many entries for はてなブログ.
    const std::uint64_t limitsPassed = (std::filesystem::file_size(path) >= 100u << 20) + (entries >= 5000);
    if (result.summary.entries == entries && result.summary.comments == entries && result.errors == limitsPassed &&
        result.warnings == 0)
      peak = StatusKilobytes("VmHWM") - before;
    const ssize_t ignored = write(pipeEnds[1], &peak, sizeof peak);
    (void)ignored;
    _exit(0);
  }
  close(pipeEnds[1]);
  long peak = -1;
  if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return peak;
}

TEST(ImportCheckLargeFile, TwoHundredMegabytesInTheMemoryOfTwenty) {
#ifdef __SANITIZE_ADDRESS__
  // AddressSanitizer keeps freed memory in its quarantine, so the peak would measure that, not the check.
  GTEST_SKIP() << "peak memory is not the check's under AddressSanitizer";
#endif
  ScratchDirectory scratch;
  const std::uint64_t smallEntries = WriteImportFile("small.txt", 20u << 20);
  const long small = KilobytesOfCheck("small.txt", smallEntries);
  std::filesystem::remove("small.txt");
  const std::uint64_t largeEntries = WriteImportFile("large.txt", 200u << 20);
  const long large = KilobytesOfCheck("large.txt", largeEntries);
  ASSERT_GE(small, 0) << "the check of 20 MB miscounted";
  ASSERT_GE(large, 0) << "the check of 200 MB miscounted";
  std::printf("memory the check took: %ld KB for 20 MB, %ld KB for 200 MB\n", small, large);
  // Per entry only its title and date are remembered, to find duplicates: about 9,000 more here.
  EXPECT_LT(large - small, 4096) << "peak " << small << " KB for 20 MB, " << large << " KB for 200 MB";
}

#else

TEST(ImportCheckLargeFile, TwoHundredMegabytesInTheMemoryOfTwenty) { GTEST_SKIP() << "measured with /proc and fork"; }

#endif

}  // namespace
