// MirrorPaths: where below a folder the file of a web address goes, safe on Linux, Windows and macOS alike.
#include "mirror_path.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "percent_escape.h"
#include "replacing_save.h"
#include "text_toolkit.h"

namespace {

// Bytes from 0x80 up are not in this set, so multi-byte UTF-8 passes unchanged. "%" is not in it
// either, which lets SafeName run the test over a name already holding escapes without escaping
// them twice. Having "/" here keeps a decoded "%2F" from becoming a folder separator.
bool MustEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
         c == '<' || c == '>' || c == '|';
}

// The names Windows keeps for devices, with any extension: CON, PRN, AUX, NUL, CONIN$, CONOUT$, and
// COM and LPT with a digit or a superscript one, two or three ("COM¹").
bool IsReservedStem(std::string_view name) {
  std::string stem = FoldCase(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();  // Windows drops them before the dot
  static constexpr std::array<std::string_view, 6> kPlain = {"con", "prn", "aux", "nul", "conin$", "conout$"};
  for (std::string_view reserved : kPlain)
    if (stem == reserved) return true;
  if (!stem.starts_with("com") && !stem.starts_with("lpt")) return false;
  const std::string_view number = std::string_view(stem).substr(3);
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\u00B9" || number == "\u00B2" ||
         number == "\u00B3";
}

// FNV-1a: a short mark of a long name that stays the same from run to run and system to system.
std::string HashText(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int shift = 60; shift >= 28; shift -= 4) out += kHex[(hash >> shift) & 15];  // 36 bits, 9 digits
  return out;
}

// Where a name may be cut: not inside a UTF-8 character or a %XX escape.
std::size_t CutPoint(std::string_view name, std::size_t most) {
  std::size_t cut = std::min(most, name.size());
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  for (std::size_t back = 1; back <= 2 && back <= cut; ++back)
    if (name[cut - back] == '%') cut -= back;
  return cut;
}

// A name longer than a file system holds (255 bytes, less the room a save's temporary name takes
// beside it) is cut and marked with a hash of the whole name, its extension kept.
std::string WithinNameLimit(std::string name) {
  if (name.size() <= kLongestMirrorName) return name;
  const std::size_t dot = name.rfind('.');
  std::string extension = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : std::string();
  if (extension.find('%') != std::string::npos) extension.clear();
  const std::string mark = "~" + HashText(name);
  return name.substr(0, CutPoint(name, kLongestMirrorName - mark.size() - extension.size())) + mark + extension;
}

// A name that every system stores as it is written.
std::string SafeName(std::string_view segment) {
  // Most names are plain ASCII with nothing to decode or escape: they stay as they are.
  const bool plain = std::all_of(segment.begin(), segment.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && c != '%' && !MustEscape(byte);
  });
  std::string out;
  if (plain) {
    out = segment;
  } else {
    // The escape of a character that must stay escaped stays.
    std::string decoded = PercentDecoded(segment, [](unsigned char c) { return MustEscape(c) || c == 0; });
    if (!IsValidUtf8(decoded)) decoded = std::string(segment);  // escapes of bytes that are no text stay as written
    for (const char c : decoded) {
      if (MustEscape(static_cast<unsigned char>(c))) AppendPercentEscape(static_cast<unsigned char>(c), out);
      else out += c;
    }
  }
  if (out == "..") return "%2E%2E";
  // Windows drops trailing dots and blanks from a name.
  std::size_t keep = out.size();
  while (keep > 0 && (out[keep - 1] == '.' || out[keep - 1] == ' ')) --keep;
  if (keep < out.size()) {
    std::string tail;
    for (std::size_t i = keep; i < out.size(); ++i) AppendPercentEscape(static_cast<unsigned char>(out[i]), tail);
    out = out.substr(0, keep) + tail;
  }
  if (IsReservedStem(out)) {
    std::string escaped;
    AppendPercentEscape(static_cast<unsigned char>(out[0]), escaped);
    out = escaped + out.substr(1);
  }
  // A name of the form of a save's temporary file would be cleared away by the next run.
  if (IsReplacingSaveTemporaryName(out)) {
    const std::size_t at = out.rfind(".tmp-");
    out = out.substr(0, at) + "%2E" + out.substr(at + 1);
  }
  return WithinNameLimit(out);
}

// The address's path, from the first "/" after the host to the query or fragment, for "//host/..."
// and "/..." too; "://" ends a scheme only where it holds the address's first "/" (one in a query
// is no scheme's). Byte by byte, not compare(): this runs for every image address an export rewrites.
std::string_view PathPart(std::string_view address) {
  const std::size_t slash = address.find('/');
  std::size_t start = std::string_view::npos;
  if (slash == 0) start = address.starts_with("//") ? address.find('/', 2) : 0;
  else if (slash != std::string_view::npos && slash + 1 < address.size() && address[slash - 1] == ':' &&
           address[slash + 1] == '/')
    start = PathStartOf(address);
  return start == std::string_view::npos ? std::string_view() : BeforeQuery(address.substr(start));
}

// The name with "~N" before its extension (none for a folder).
std::string Numbered(const std::string& name, int number, bool isFile) {
  const std::size_t dot = isFile ? name.rfind('.') : std::string::npos;
  const std::size_t at = dot != std::string::npos && dot > 0 ? dot : name.size();
  return name.substr(0, at) + "~" + std::to_string(number) + name.substr(at);
}

}  // namespace

std::string FoldCase(std::string_view text) { return AsciiLowered(text); }

std::optional<std::string> MirrorPathOf(std::string_view address) {
  std::string_view path = PathPart(address);
  std::string out;
  bool lastWasFile = false;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Cleared before the skip below, so "/a/." ends without a file name just as "/a/" does.
    lastWasFile = false;
    if (segment.empty() || segment == ".") continue;
    const std::string name = SafeName(segment);
    if (!out.empty()) out += '/';
    out += name;
    // A last segment followed by "/" is a folder, hence the test of slash besides the empty rest.
    lastWasFile = path.empty() && slash == std::string_view::npos;
  }
  if (!lastWasFile || out.empty()) return std::nullopt;
  return out;
}

std::optional<std::string> MirrorNameOf(std::string_view address) {
  const std::string_view path = PathPart(address);
  const std::string_view name = path.substr(path.rfind('/') + 1);  // npos + 1 is 0: a path of one name
  if (name.empty() || name == ".") return std::nullopt;
  return SafeName(name);
}

// The path is taken without belonging to an address, so a Claim that arrives at it gets a numbered
// name.
void MirrorPaths::Reserve(std::string_view path) { takenFolded_.insert(FoldCase(path)); }

bool MirrorPaths::Keep(std::string_view address, const std::string& path) {
  const std::string folded = FoldCase(path);
  if (takenFolded_.count(folded) || foldersFolded_.count(folded)) return false;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    if (takenFolded_.count(folded.substr(0, slash))) return false;
  pathOfKey_[AddressKey(address)] = path;
  takenFolded_.insert(folded);
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    folderSpelling_.emplace(folded.substr(0, slash), path.substr(0, slash));
    foldersFolded_.insert(folded.substr(0, slash));
  }
  return true;
}

// Every folder of the path as first spelt, a folder whose name a file holds given "~N" of its own;
// the path with those spellings.
std::string MirrorPaths::Folders(const std::string& path) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) return out + path.substr(start);
    const std::string name = path.substr(start, slash - start);
    const std::string key = FoldCase(out + name);
    auto known = folderSpelling_.find(key);
    if (known == folderSpelling_.end()) {
      std::string spelling = out + name;
      for (int number = 2; takenFolded_.count(FoldCase(spelling)); ++number) spelling = out + Numbered(name, number, false);
      known = folderSpelling_.emplace(key, spelling).first;
      foldersFolded_.insert(FoldCase(spelling));
    }
    out = known->second + "/";
    start = slash + 1;
  }
}

std::optional<std::string> MirrorPaths::Claim(std::string_view address) {
  const std::string key = AddressKey(address);
  if (const auto known = pathOfKey_.find(key); known != pathOfKey_.end()) return known->second;
  std::optional<std::string> path = MirrorPathOf(address);
  if (!path) return std::nullopt;
  const std::string spelt = Folders(*path);
  const std::size_t nameStart = spelt.rfind('/') + 1;
  const std::string folders = spelt.substr(0, nameStart), name = spelt.substr(nameStart);
  std::string candidate = spelt;
  // Taken by another file in any case, or by a folder.
  for (int number = 2; takenFolded_.count(FoldCase(candidate)) || foldersFolded_.count(FoldCase(candidate)); ++number)
    candidate = folders + Numbered(name, number, true);
  takenFolded_.insert(FoldCase(candidate));
  pathOfKey_[key] = candidate;
  return candidate;
}
