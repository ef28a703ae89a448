// FlatImageNames: one file name per image directly in a folder, for upload forms that take files and not folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// The last name of the address's MirrorPathOf (decoded and made safe the same way), or nullopt
// when the address names no file.
std::optional<std::string> FlatNameOf(std::string_view address);

// Hands out the names of a run's addresses so that no two are one file, on a system that folds
// case too: a second image whose name is taken gets "-2", "-3", ... before its extension.
class FlatImageNames {
 public:
  // A name a run before this one gave the address (from the manifest): it stays the address's.
  void Keep(std::string_view address, const std::string& name);
  // The address's name: the one it already has, or a new one. Nullopt as FlatNameOf.
  std::optional<std::string> Claim(std::string_view address);
  // Names no address may have (the folder's own records), folded.
  void Reserve(std::string_view name);

 private:
  std::unordered_map<std::string, std::string> nameOfKey_;  // address key -> name
  std::unordered_set<std::string> takenFolded_;
};

// Why a download into a folder that holds its images the other way does not start (Japanese, then English).
std::string_view FolderLayoutConflictText(bool folderIsFlat);
