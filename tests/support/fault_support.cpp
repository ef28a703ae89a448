// Helpers for fault tests: what a folder holds, byte for byte, unusable folders, and the system's ways to make a file fail.
#include "fault_support.h"

#ifndef _WIN32
#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>
#include <iterator>

// Records a folder tree as a sorted map that two calls let a test compare with ==, prepares paths
// where a folder cannot be used, and outside Windows runs an operation in a forked child under a
// file-size limit. The child's text comes back through a pipe and its success through the exit
// status.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::u8string relative = it->path().lexically_relative(root).u8string();
    std::string& entry = entries[std::string(relative.begin(), relative.end())];
    // Links are tested first because is_directory and is_regular_file follow them: a link to a
    // folder would otherwise be recorded as "folder".
    if (it->is_symlink()) {
      entry = "link:" + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      entry = "folder";
    } else if (!it->is_regular_file()) {
      entry = "special";  // a FIFO is not opened: that would wait for a writer
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      entry = "file:" + std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

std::vector<UnusableFolder> UnusableFolders(const std::filesystem::path& root) {
  // The temporary stream closes at the end of the statement, so the file is there before the paths
  // are returned; root must already exist.
  std::ofstream(root / "a file", std::ios::binary) << "not a folder";
#ifdef _WIN32
  const int missing = ERROR_FILE_NOT_FOUND, parentMissing = ERROR_PATH_NOT_FOUND, notFolder = ERROR_DIRECTORY;
#else
  const int missing = ENOENT, parentMissing = ENOENT, notFolder = ENOTDIR;
#endif
  return {{"no such folder", root / "missing", missing},
          {"its parent missing too", root / "missing" / "deeper", parentMissing},
          {"a file in its place", root / "a file", notFolder}};
}

#ifndef _WIN32
ChildResult RunWithFileSizeLimit(rlim_t maxFileBytes, const std::function<std::string()>& operation) {
  int channel[2];
  if (pipe(channel) != 0) std::abort();
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileBytes, maxFileBytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const std::string text = operation();
    // write may take only part of the text, so the loop goes on from what was sent.
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t wrote = write(channel[1], text.data() + sent, text.size() - sent);
      if (wrote <= 0) _exit(4);
      sent += static_cast<std::size_t>(wrote);
    }
    // _exit skips the atexit handlers and stdio buffers copied from the parent.
    _exit(0);
  }
  // While the parent kept this write end open, the read loop below would never see end of file.
  close(channel[1]);
  ChildResult result;
  char block[4096];
  // Reading comes before waitpid: a child with more text than the pipe holds would block in write
  // and never exit.
  for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;) result.output.append(block, static_cast<std::size_t>(got));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}
#endif
