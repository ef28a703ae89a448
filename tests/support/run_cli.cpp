// Runs hakobinger-cli as a script would, and keeps what it printed and its exit status.
#include "run_cli.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>

#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// One word for the shell: inside single quotes, a single quote is '\''.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A folder of its own for the run's input and output, so the current directory holds only what the tool wrote.
class CaptureFolder {
 public:
  CaptureFolder() {
    std::string pattern = (fs::temp_directory_path() / "hakobinger-cli-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~CaptureFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  CaptureFolder(const CaptureFolder&) = delete;
  CaptureFolder& operator=(const CaptureFolder&) = delete;
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

CliRun Run(const std::vector<std::string>& words, const std::string& input, const std::string* outputFile) {
  const CaptureFolder capture;
  WriteBytes(capture.File("in"), input);
  std::string command = Quoted(CliPath());
  for (const std::string& word : words) command += " " + Quoted(word);
  command += " <" + Quoted(capture.File("in")) + " >" + Quoted(outputFile ? *outputFile : capture.File("out")) +
             " 2>" + Quoted(capture.File("err"));
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, outputFile ? std::string() : ReadBytes(capture.File("out")),
          ReadBytes(capture.File("err"))};
}

}  // namespace

const char* CliPath() { return HAKOBINGER_CLI_PATH; }

CliRun RunCli(const std::vector<std::string>& words, const std::string& input) { return Run(words, input, nullptr); }

CliRun RunCliInto(const std::string& outputFile, const std::vector<std::string>& words) {
  return Run(words, "", &outputFile);
}
