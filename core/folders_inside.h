// Names inside a folder that the program writes in, checked and made from the folder down without following a link.
#pragma once

#include <filesystem>
#include <string>

enum class InsideOutcome { Ready, LinkInTheWay, Failed };

struct InsideResult {
  InsideOutcome outcome = InsideOutcome::Ready;
  std::string message;     // for LinkInTheWay and Failed: one line in Japanese and English that names the path
  std::string failedPath;  // for LinkInTheWay: the link; for Failed: the name that failed (UTF-8)
  std::string reason;      // the system's reason (kLinkInTheWayError's for a link)
};

// Walks relative's names below folder, from the top down, and refuses the first that is a link
// (a symbolic link; on Windows a junction or any reparse point). The folder itself is the user's
// choice and may be a link. A missing name ends the walk: nothing below it can be a link. relative
// holds names only, no root and no "." or ".." (else Failed with kErrorBadName).
// Use: before writing folder/relative, a file or a folder.
InsideResult CheckNoLinkInside(const std::filesystem::path& folder, const std::filesystem::path& relative);

// The same walk, making every missing name of relative as a folder on the way (mkdir, which never
// follows a link); a file or anything else in a name's place is Failed. Use: the folders a file
// will be written in, e.g. MakeFoldersInside(dir, relativeFile.parent_path()).
InsideResult MakeFoldersInside(const std::filesystem::path& folder, const std::filesystem::path& relative);
