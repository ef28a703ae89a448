// On Windows CreateProcessW with quoted UTF-16 words, elsewhere a shell command; the output goes to files in a folder of its own.
#include "run_cli.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the background run
// the test's own environment, variables set with setenv included.
extern char** environ;
#endif

#include <filesystem>
#include <stdexcept>

#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the run's input and output, so the current directory holds only what the tool wrote.
class CaptureFolder {
 public:
  CaptureFolder() : path_(MakeFreshFolder("hakobinger-cli-run-")) {}
  ~CaptureFolder() {
    // The error_code overload reports a failed removal here instead of throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other one still uses it.
  CaptureFolder(const CaptureFolder&) = delete;
  CaptureFolder& operator=(const CaptureFolder&) = delete;
  fs::path File(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
  // The u8string makes path decode the bytes as UTF-8; from a plain std::string Windows would read
  // them in the active code page.
  const fs::path path(std::u8string(utf8.begin(), utf8.end()));
  return path.native();
}

// One word of a command line as the C runtime's CommandLineToArgvW rules read it back: in quotes,
// a quote as \", and backslashes doubled only where a quote follows them.
std::wstring Quoted(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows whether they need doubling. For
    // a\"b the one held becomes 1 * 2 + 1 = 3, read back as one backslash and a literal quote; in
    // a\b it stays single.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const fs::path& path, bool forWriting) {
  // TRUE marks the handle as inheritable. The child gets it only because CreateProcessW is also
  // told to inherit handles.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE handle = CreateFileW(path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, forWriting ? CREATE_ALWAYS : OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  return handle;
}

// CreateProcessW with the words as UTF-16, so that a Japanese word arrives whole, as from a console.
int RunProgram(const std::vector<std::string>& words, const fs::path& in, const fs::path& out, const fs::path& err) {
  std::wstring commandLine = Quoted(Wide(CliPath()));
  for (const std::string& word : words) commandLine += L" " + Quoted(Wide(word));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(in, false);
  startup.hStdOutput = Inheritable(out, true);
  startup.hStdError = Inheritable(err, true);
  PROCESS_INFORMATION process{};
  // With no application name, the program is the first quoted word of the command line.
  // CreateProcessW may write into that buffer, so it gets data() of a string that is not const.
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  // The child holds its own copies by now. Ours are closed even when the start failed, since an
  // open handle without delete sharing would keep the capture folder from being removed.
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(handle);
  if (!started) return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
#else
// One word for the shell: inside single quotes, a single quote is '\''.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The script, if any, gets the tool's command line as its "$@".
int RunProgram(const std::vector<std::string>& words, const fs::path& in, const fs::path& out, const fs::path& err,
               const std::string* script = nullptr) {
  // The word after the script becomes its $0, so "$@" begins with the tool's path. The
  // redirections belong to the outer command and so catch what the script itself prints too.
  std::string command = script ? "sh -c " + Quoted(*script) + " sh " + Quoted(CliPath()) : Quoted(CliPath());
  for (const std::string& word : words) command += " " + Quoted(word);
  command += " <" + Quoted(in.string()) + " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
  const int raw = std::system(command.c_str());
  // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS takes the 2 out.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

CliRun Run(const std::vector<std::string>& words, const std::string& input, const std::string* outputFile,
           const std::string* script = nullptr) {
  const CaptureFolder capture;
  WriteBytes(capture.File("in"), input);
  const fs::path out = outputFile ? fs::path(*outputFile) : capture.File("out");
#ifdef _WIN32
  const int status = RunProgram(words, capture.File("in"), out, capture.File("err"));
#else
  const int status = RunProgram(words, capture.File("in"), out, capture.File("err"), script);
#endif
  // The result is built before capture's destructor removes the folder. A given output file is not
  // read back: /dev/full, for one, yields zero bytes without end.
  return {status, outputFile ? std::string() : ReadBytes(out), ReadBytes(capture.File("err"))};
}

}  // namespace

const char* CliPath() { return HAKOBINGER_CLI_PATH; }

CliRun RunCli(const std::vector<std::string>& words, const std::string& input) { return Run(words, input, nullptr); }

CliRun RunCliInto(const std::string& outputFile, const std::vector<std::string>& words) {
  // The empty input still becomes a file, so a tool that reads standard input meets its end at
  // once instead of waiting on a terminal.
  return Run(words, "", &outputFile);
}

#ifndef _WIN32
CliRun RunCliInShell(const std::string& script, const std::vector<std::string>& words) {
  return Run(words, "", nullptr, &script);
}

std::string MountNamespaceWords() {
  const std::string words = geteuid() == 0 ? "unshare -m" : "unshare -r -m";
  // Runs true in such a namespace as a trial, since only an attempt shows whether the system
  // permits it.
  return std::system((words + " true 2>/dev/null").c_str()) == 0 ? words : std::string();
}

std::string OnOwnFileSystem(const std::string& folder, const std::string& kept, const std::string& mountOptions) {
  // The copy runs inside the namespace, because the tmpfs vanishes with it. The status is saved
  // first, or cp's would replace it; when the mount fails, the tool is not run and the mount's
  // status is returned.
  return "mkdir -p '" + folder + "' '" + kept + "' && " + MountNamespaceWords() + " sh -c 'mount -t tmpfs -o " +
         mountOptions + " tmpfs \"" + folder + "\" && \"$@\"; status=$?; cp -a \"" + folder + "\"/. \"" + kept +
         "\"/; exit $status' sh \"$@\"";
}

int StartCliInBackground(const std::vector<std::string>& words, const std::filesystem::path& printed) {
  std::vector<std::string> all = {CliPath()};
  all.insert(all.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // The pointers are taken only once the vector is complete, as a later insertion could move the
  // strings; all must outlive the spawn call.
  for (std::string& word : all) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (printed.empty()) {
    // Standard error is not redirected in this case and stays the test's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (printed / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (printed / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t child = 0;
  // posix_spawn returns the error number itself, 0 for success, and does not wait for the child.
  const int failed = posix_spawn(&child, CliPath(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + std::string(CliPath()));
  return child;
}
#endif
