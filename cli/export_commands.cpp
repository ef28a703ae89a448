// The export, notes and template commands of hakobinger-cli.
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "commands.h"
#include "export_template.h"
#include "file_io.h"
#include "final_export.h"
#include "import_notes.h"
#include "target_blog.h"

namespace {

struct TargetWord {
  std::string_view word;
  TargetBlog target;
};

constexpr TargetWord kTargetWords[] = {
    {"fc2", 1}, {"ninja", 2}, {"seesaa", 3}, {"other", 4},
    {"0", 0},   {"1", 1},     {"2", 2},      {"3", 3},     {"4", 4},
};

std::optional<TargetBlog> ParseTarget(std::string_view word) {
  for (const TargetWord& entry : kTargetWords) {
    if (entry.word == word) return entry.target;
  }
  return std::nullopt;
}

// The one TARGET word of export and notes, or the usage error's exit status.
std::optional<TargetBlog> TargetArgument(const Args& args, int& usageStatus) {
  if (args.size() != 1) {
    usageStatus = UsageError("引越し先を一つ指定してください (fc2, ninja, seesaa, other, 0〜4)",
                             "give one TARGET: fc2, ninja, seesaa, other, or 0 to 4");
    return std::nullopt;
  }
  const std::optional<TargetBlog> target = ParseTarget(args[0]);
  if (!target) {
    usageStatus = UsageError("知らない引越し先です: " + args[0],
                             "unknown TARGET: " + args[0] + " (fc2, ninja, seesaa, other, 0 to 4)");
  }
  return target;
}

// The core's messages join lines with CR LF for the message box; a terminal gets its own line ends.
std::string AsTerminalLines(std::string_view message) {
  std::string text;
  for (std::size_t start = 0;;) {
    const std::size_t end = message.find("\r\n", start);
    text += message.substr(start, end - start);
    text += '\n';
    if (end == std::string_view::npos) return text;
    start = end + 2;
  }
}

// Standard output can fail too (a full disk behind a redirection); that is no success.
int FinishStandardOutput() {
  std::cout.flush();
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitOk;
  std::cerr << "hakobinger-cli: 標準出力に書けませんでした / cannot write to standard output: "
            << SystemReason(LastSystemError()) << "\n";
  return kExitFailed;
}

}  // namespace

int RunExport(const Args& args) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = TargetArgument(args, usageStatus);
  if (!target) return usageStatus;
  const ExportResult result = ExportForTarget(*target);
  if (result.outcome == ExportOutcome::Exported) {
    std::cout << AsTerminalLines(result.message);
    return FinishStandardOutput();
  }
  std::cerr << AsTerminalLines(result.message);
  if (!result.failedPath.empty()) std::cerr << "hakobinger-cli: " << result.failedPath << ": " << result.reason << "\n";
  return kExitFailed;
}

int RunNotes(const Args& args) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = TargetArgument(args, usageStatus);
  if (!target) return usageStatus;
  std::cout << AsTerminalLines(ComposeImportNotes(*target));
  return FinishStandardOutput();
}

int RunTemplate(const Args& args) {
  const bool raw = args.size() == 1 && args[0] == "--raw";
  if (!args.empty() && !raw) {
    return UsageError("template に付けられるのは --raw だけです", "template takes no argument but --raw");
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the template's own CR LF, byte for byte
#endif
  const std::string text = raw ? std::string(ExportTemplate) : PrepareTemplate(ExportTemplate);
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  return FinishStandardOutput();
}
