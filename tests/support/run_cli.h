// Runs hakobinger-cli as a script would, and keeps what it printed and its exit status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CliRun {
  int status;  // the exit status, -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// Runs the tool in the current directory with these words, each passed as it stands, and the
// given standard input; what it prints is caught outside the current directory.
CliRun RunCli(const std::vector<std::string>& words, const std::string& input = "");

// The same with standard output sent to a file of the system's, such as /dev/full.
CliRun RunCliInto(const std::string& outputFile, const std::vector<std::string>& words);

// The tool's own path, for tests that run it another way.
const char* CliPath();

#ifndef _WIN32
// Runs the shell script with the tool's command line as its "$@" (script: `ulimit -f 100 && exec "$@"`),
// in the current directory, and keeps what it printed and its exit status.
CliRun RunCliInShell(const std::string& script, const std::vector<std::string>& words);

#ifndef _WIN32
// unshare's words for a mount namespace of the test's own (through a user namespace when not
// root); empty when the system allows neither.
std::string MountNamespaceWords();
// A script for RunCliInShell that runs the tool where folder is a tmpfs of its own (mountOptions:
// "size=64k", "ro"), seen by no other process and gone when the run ends: what the run left in
// the folder is copied to kept first.
std::string OnOwnFileSystem(const std::string& folder, const std::string& kept, const std::string& mountOptions);
#endif

// Starts the tool with these words and returns at once with its process ID, for tests that stop it
// half way (waitpid is the caller's): its standard output thrown away, or with a folder for what it
// prints, its standard output and error in printed/out and printed/err.
int StartCliInBackground(const std::vector<std::string>& words, const std::filesystem::path& printed = {});
#endif
