// MirrorPaths: where below a folder the file of a web address goes, safe on Linux, Windows and macOS alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "web_address.h"

// The address's path below its host as a relative path of UTF-8 names joined by "/", never
// absolute and never climbing out: the query and fragment go; empty and "." segments go;
// percent-escapes are decoded where the decoded name is valid UTF-8 (an escape of "/", "\",
// a control or a character Windows forbids stays escaped); what Windows forbids in a name
// (\ : * ? " < > |, controls), its reserved names (CON, NUL, COM1, ... with any extension),
// ".." and trailing dots and blanks are written as %XX; a name longer than kLongestMirrorName
// bytes is cut and ends in "~" and a hash of the whole name, before its extension. Nullopt when no
// file name is left.
std::optional<std::string> MirrorPathOf(std::string_view address);
// The last name of MirrorPathOf, made from the address's last segment alone.
std::optional<std::string> MirrorNameOf(std::string_view address);

// The longest name MirrorPathOf gives: 255 bytes, what Linux and Windows hold, less room for the
// ".tmp-..." a save's temporary file adds beside it.
inline constexpr std::size_t kLongestMirrorName = 200;

// Hands out the paths of a run's addresses so that no two are one file on a system that folds
// case: a folder keeps the spelling it was first given, and a file whose name another address
// holds in another case gets "~2", "~3", ... before its extension; so does a file whose name a
// folder holds ("x" after "x/y.png") and a folder whose name a file holds ("x/y.png" after "x").
class MirrorPaths {
 public:
  // A path a run before this one gave the address (from the manifest): it stays the address's.
  // False, and nothing kept, when it is a reserved name or another kept path's file or folder: the
  // address then gets a path of its own from Claim.
  bool Keep(std::string_view address, const std::string& path);
  // The address's path: the one it already has, or a new one. Nullopt as MirrorPathOf.
  std::optional<std::string> Claim(std::string_view address);
  // Names no address may have (the manifest's own), folded.
  void Reserve(std::string_view path);

 private:
  std::string Folders(const std::string& path);

  std::unordered_map<std::string, std::string> pathOfKey_;   // address key -> path
  std::unordered_set<std::string> takenFolded_;              // every path handed out, folded
  std::unordered_map<std::string, std::string> folderSpelling_;  // folded folder -> first spelling
  std::unordered_set<std::string> foldersFolded_;                // every folder handed out, folded
};

// Lower case for A to Z, what every case-folding file system folds at least.
std::string FoldCase(std::string_view text);
