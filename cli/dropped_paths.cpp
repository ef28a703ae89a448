// The paths in the order given: the words first, then the lines of each --paths-from file ("-": standard input), each file read whole.
#include "dropped_paths.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "file_io.h"
#include "text_toolkit.h"

namespace {

bool ReadWholeStream(std::FILE* stream, std::string& text) {
  char block[64 * 1024];
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, stream);
    text.append(block, got);
    if (got < sizeof block) return !std::ferror(stream);
  }
}

// False with a message printed when the file cannot be read.
bool ReadPathsFile(const std::string& name, std::vector<std::string>& paths) {
  std::string text;
  if (name == "-") {
    if (!ReadWholeStream(stdin, text)) {
      std::cerr << "hakobinger-cli: 標準入力を読めません / cannot read standard input: " << SystemReason(LastSystemError()) << "\n";
      return false;
    }
  } else {
    InputFile file;
    bool ok = file.Open(PathFromUtf8(name));
    char block[64 * 1024];
    while (ok) {
      const std::ptrdiff_t got = file.Read(block, sizeof block);
      if (got < 0) ok = false;
      if (got <= 0) break;
      text.append(block, static_cast<std::size_t>(got));
    }
    if (!ok) {
      std::cerr << "hakobinger-cli: パスの一覧を読めません / cannot read the list of paths: " << name << ": "
                << SystemReason(file.error()) << "\n";
      return false;
    }
  }
  // One path per line; empty lines are skipped, since no page has an empty path.
  ForEachLine(text, [&paths](std::size_t, std::string_view line) {
    if (!line.empty()) paths.emplace_back(line);
  });
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReadDroppedPaths(const CommandWords& words) {
  std::vector<std::string> paths;
  for (const CommandWords::Word& word : words.words) {
    if (word.option.empty()) {
      paths.push_back(word.value);
    } else if (word.option == "--paths-from" && !ReadPathsFile(word.value, paths)) {
      return std::nullopt;
    }
  }
  return paths;
}
