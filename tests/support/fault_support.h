// Helpers for fault tests: what a folder holds, byte for byte, and running an operation in a child under a file-size limit.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

// Every entry below a folder by relative path: "folder", "file:" and the bytes, "link:" and the target, or "special".
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root);

struct ChildResult {
  bool exitedCleanly = false;  // false when the child died of a signal (SIGXFSZ not ignored, a crash)
  std::string output;          // what the operation returned
};

// Runs operation in a forked child whose files may not grow beyond maxFileBytes, with SIGXFSZ
// ignored so that a write past the limit fails with EFBIG as on a full disk; returns its text.
ChildResult RunWithFileSizeLimit(rlim_t maxFileBytes, const std::function<std::string()>& operation);
