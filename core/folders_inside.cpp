// The walk asks the system what stands at each name itself (lstat, or the attributes on Windows) and makes a missing folder with mkdir, which fails on anything at the name.
#include "folders_inside.h"

#include "file_io.h"
#include "system_files.h"

namespace fs = std::filesystem;
using system_files::NameHolder;

namespace {

InsideResult LinkAt(const fs::path& path) {
  const std::string shown = PathToUtf8(path);
  return {InsideOutcome::LinkInTheWay,
          shown + " はリンクです。リンクの先には書きません / " + shown + " is a link: nothing is written through a link",
          shown, SystemReason(kLinkInTheWayError)};
}

InsideResult FailedAt(const fs::path& path, int error, bool making) {
  const std::string shown = PathToUtf8(path);
  const std::string reason = SystemReason(error);
  const std::string words = making ? "フォルダを作れません / cannot make the folder " : "確かめられません / cannot check ";
  return {InsideOutcome::Failed, words + shown + ": " + reason, shown, reason};
}

// Names only: nothing that could lead out of the folder or stand for it.
bool HoldsNamesOnly(const fs::path& relative) {
  if (relative.has_root_path()) return false;
  for (const fs::path& name : relative) {
    if (name == "." || name == "..") return false;
  }
  return true;
}

InsideResult Walk(const fs::path& folder, const fs::path& relative, bool making) {
  if (!HoldsNamesOnly(relative)) return FailedAt(folder / relative, kErrorBadName, making);
  fs::path at = folder;
  for (const fs::path& name : relative) {
    if (name.empty()) continue;  // after a trailing separator
    at /= name;
    NameHolder holder;
    if (const int error = system_files::WhatStandsAt(at, holder)) return FailedAt(at, error, making);
    if (holder == NameHolder::Nothing) {
      if (!making) return {};
      const int error = system_files::MakeFolder(at);
      if (error == 0) continue;
      // Something took the name since the look: judged as if it had been there.
      if (error != kErrorNameTaken || system_files::WhatStandsAt(at, holder) != 0) return FailedAt(at, error, making);
    }
    if (holder == NameHolder::Link) return LinkAt(at);
    // Nothing lies below a file: a write there fails on its own, a folder cannot be made.
    if (holder == NameHolder::Other) return making ? FailedAt(at, system_files::FolderError(at), making) : InsideResult{};
  }
  return {};
}

}  // namespace

InsideResult CheckNoLinkInside(const fs::path& folder, const fs::path& relative) { return Walk(folder, relative, false); }

InsideResult MakeFoldersInside(const fs::path& folder, const fs::path& relative) { return Walk(folder, relative, true); }
