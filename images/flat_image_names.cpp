// FlatImageNames: one file name per image directly in a folder, for upload forms that take files and not folders.
#include "flat_image_names.h"

#include "mirror_path.h"

// Gives each image address one file name in a single folder. nameOfKey_ remembers the name by
// address key, and takenFolded_ holds the names in use, case folded, so that "A.png" and "a.png"
// count as the same. Names already in the folder must come in through Keep or Reserve before Claim
// hands out new ones, as Claim avoids just the names it knows by then.
std::optional<std::string> FlatNameOf(std::string_view address) { return MirrorNameOf(address); }

void FlatImageNames::Keep(std::string_view address, const std::string& name) {
  nameOfKey_[AddressKey(address)] = name;
  takenFolded_.insert(FoldCase(name));
}

void FlatImageNames::Reserve(std::string_view name) { takenFolded_.insert(FoldCase(name)); }

std::optional<std::string> FlatImageNames::Claim(std::string_view address) {
  const std::string key = AddressKey(address);
  if (const auto known = nameOfKey_.find(key); known != nameOfKey_.end()) return known->second;
  const std::optional<std::string> name = FlatNameOf(address);
  if (!name) return std::nullopt;
  const std::size_t dot = name->rfind('.');
  // A dot at the very start opens no extension, so a number for ".png" goes at the end: ".png-2".
  const std::size_t extensionAt = dot != std::string::npos && dot > 0 ? dot : name->size();
  std::string candidate = *name;
  // Counts up until a name is free: with "a.png" and "a-2.png" taken, the next is "a-3.png".
  for (int number = 2; takenFolded_.count(FoldCase(candidate)); ++number)
    candidate = name->substr(0, extensionAt) + "-" + std::to_string(number) + name->substr(extensionAt);
  takenFolded_.insert(FoldCase(candidate));
  nameOfKey_[key] = candidate;
  return candidate;
}

std::string_view FolderLayoutConflictText(bool folderIsFlat) {
  return folderIsFlat
             ? "このフォルダは --flat でダウンロードしたものです。--flat を付けるか、別のフォルダを指定してください / "
               "this folder was downloaded with --flat: add --flat, or name another folder"
             : "このフォルダはサブフォルダ付きでダウンロードしたものです。--flat を外すか、別のフォルダを指定してください / "
               "this folder holds its images in subfolders (downloaded without --flat): leave --flat out, or name another folder";
}
