// The Debian package as a user receives it: its fields and files, Debian's and freedesktop's checkers,
// and the unpacked hakobinger-cli running a whole merge and export.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "final_export.h"
#include "program_identity.h"
#include "settings.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Runs command-line tools on the built .deb and judges it by their exit status and output, then
// lets the unpacked program merge and export a small blog. Shell returns a ToolRun, and Report
// turns that into the text shown on failure. DebianPackage gives each case a scratch directory,
// which Shell relies on because it writes its capture files into the current directory.
// UnpackedPackage adds the package's files under root/, so its cases can inspect and run them
// without an installation.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
  // added and the word opened again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command line in the current directory; 127 means the tool is not installed.
ToolRun Shell(const std::string& command) {
  // The parentheses make the redirections cover a whole pipeline and not just its last command.
  // Input from /dev/null keeps a tool from waiting for the terminal.
  const std::string line = "(" + command + ") >run-out 2>run-err </dev/null";
  const int raw = std::system(line.c_str());
  // -1 stands for a shell that did not exit normally, for example one ended by a signal. The
  // braces evaluate from left to right, and both files are read before they are removed below.
  ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes("run-out"), ReadBytes("run-err")};
  fs::remove("run-out");
  fs::remove("run-err");
  return run;
}

std::string Report(const ToolRun& run) {
  std::string text = "exit status " + std::to_string(run.status);
  if (run.status == 127) text += " (not installed? run tools/install-deps.sh)";
  return text + "\n" + run.out + run.err;
}

// Has to be an absolute path, because the commands run in a scratch directory.
const std::string kDeb = HAKOBINGER_DEB_PATH;
const std::string kId(DesktopId);
const std::string kPlusId(PlusDesktopId);

std::string Field(const std::string& name) {
  // The name goes into the command unquoted, so callers pass plain field names.
  ToolRun run = Shell("dpkg-deb --field " + Quoted(kDeb) + " " + name);
  // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
  // failure the caller still gets whatever was printed.
  EXPECT_EQ(run.status, 0) << Report(run);
  // Removes the one newline that ends the output; those inside a longer field such as Description
  // stay.
  if (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
  return run.out;
}

// Every case in a scratch directory of its own, the current one, since the cases run side by side.
class DebianPackage : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the unpacking below already happens inside it.
  ScratchDirectory dir_;
};

// The package unpacked into root/ of the scratch directory.
class UnpackedPackage : public DebianPackage {
 protected:
  void SetUp() override {
    const ToolRun run = Shell("dpkg-deb -x " + Quoted(kDeb) + " root");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs on a
    // half-unpacked tree.
    ASSERT_EQ(run.status, 0) << Report(run);
  }
  fs::path Root() const { return dir_.path() / "root"; }
  // Already quoted for the shell: append options to it, but do not quote it again.
  std::string Cli() const { return Quoted((Root() / "usr/bin/hakobinger-cli").string()); }
};

TEST_F(DebianPackage, ControlFieldsNameTheProgramAndItsRuntimeLibraries) {
  EXPECT_EQ(Field("Package"), "hakobinger");
  // Ties the package's version to the constant compiled into the programs.
  EXPECT_EQ(Field("Version"), std::string(ProgramVersion));
  EXPECT_EQ(Field("Architecture"), HAKOBINGER_DEB_ARCHITECTURE);
  EXPECT_EQ(Field("Maintainer"), HAKOBINGER_MAINTAINER);
  EXPECT_EQ(Field("Homepage"), HAKOBINGER_HOMEPAGE);
  EXPECT_EQ(Field("Section"), "utils");
  // Computed from the linked libraries, not written by hand; plus the pages' Japanese face and Qt's
  // Japanese translations.
  const std::string depends = Field("Depends");
  for (const char* package : {"libc6", "libicu", "libqt6core6", "libqt6widgets6", "libstdc++6",
                              "fonts-ipafont-gothic", "qt6-translations-l10n"}) {
    // A search for part of the text, so "libicu" matches whatever number follows it in the
    // package's name.
    EXPECT_NE(depends.find(package), std::string::npos) << package << " missing from Depends: " << depends;
  }
  const std::string description = Field("Description");
  // Just the first line, the short description; the Japanese name is looked for in the whole
  // field.
  EXPECT_EQ(description.substr(0, description.find('\n')),
            "wizard that moves a Fanblog blog to another blog service");
  EXPECT_NE(description.find("ファンブログ"), std::string::npos) << description;
}

TEST_F(UnpackedPackage, HoldsEveryFileADesktopAndManNeed) {
  // Used in both directions: each path must be in the package, and a file that is in the package
  // but not here fails the test below. A newly installed file therefore needs its line here.
  std::vector<std::string> expected = {
      "usr/bin/hakobinger",
      "usr/bin/hakobinger-cli",
      "usr/bin/hakobinger-plus",
      "usr/share/applications/" + kId + ".desktop",
      "usr/share/applications/" + kPlusId + ".desktop",
      "usr/share/metainfo/" + kId + ".metainfo.xml",
      "usr/share/icons/hicolor/scalable/apps/" + kId + ".svg",
      "usr/share/man/man1/hakobinger.1.gz",
      "usr/share/man/man1/hakobinger-cli.1.gz",
      "usr/share/man/ja/man1/hakobinger.1.gz",
      "usr/share/man/ja/man1/hakobinger-cli.1.gz",
      "usr/share/man/man1/hakobinger-plus.1.gz",
      "usr/share/man/ja/man1/hakobinger-plus.1.gz",
      "usr/share/doc/hakobinger/copyright",
      "usr/share/doc/hakobinger/changelog.gz",
  };
  for (const char* size : {"16", "32", "48", "64", "128", "256"}) {
    expected.push_back(std::string("usr/share/icons/hicolor/") + size + "x" + size + "/apps/" + kId + ".png");
  }
  for (const std::string& file : expected) EXPECT_TRUE(fs::is_regular_file(Root() / file)) << file;
  // Nothing from the build tree: no static libraries, headers or test programs.
  std::string unexpected;
  for (const auto& entry : fs::recursive_directory_iterator(Root())) {
    const std::string file = fs::relative(entry.path(), Root()).string();
    // Folders are passed over, as the list names just files.
    if (!entry.is_directory() && std::find(expected.begin(), expected.end(), file) == expected.end()) {
      // Collected and compared at the end, so one run names every surplus file.
      unexpected += file + "\n";
    }
  }
  EXPECT_EQ(unexpected, "");
}

TEST_F(UnpackedPackage, TheProgramsAreStrippedAndLinkNoBuildFolder) {
  for (const char* program : {"usr/bin/hakobinger", "usr/bin/hakobinger-cli", "usr/bin/hakobinger-plus"}) {
    const std::string path = Quoted((Root() / program).string());
    const ToolRun sections = Shell("readelf --section-headers --wide " + path);
    // Fatal, since the output of a failed readelf would hold none of the names and pass the
    // searches below.
    ASSERT_EQ(sections.status, 0) << Report(sections);
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << program << " is not stripped";
    EXPECT_EQ(sections.out.find(".debug_"), std::string::npos) << program << " holds debug information";
    const ToolRun dynamic = Shell("readelf --dynamic " + path);
    EXPECT_EQ(dynamic.out.find("RUNPATH"), std::string::npos) << program << ":\n" << dynamic.out;
    // Needs its own search: the letters RPATH do not occur within RUNPATH.
    EXPECT_EQ(dynamic.out.find("RPATH"), std::string::npos) << program << ":\n" << dynamic.out;
  }
}

TEST_F(DebianPackage, LintianFindsNoErrorsOrWarnings) {
  // The inner quotes around >=warning keep the shell from reading > as a redirection. --fail-on
  // sets the exit status, and the empty output checked below is a second guard.
  const ToolRun run = Shell("lintian --fail-on error,warning --display-level '>=warning' " + Quoted(kDeb));
  EXPECT_EQ(run.status, 0) << Report(run);
  EXPECT_EQ(run.out, "") << Report(run);
}

TEST_F(UnpackedPackage, TheDesktopEntriesAreValid) {
  for (const std::string& id : {kId, kPlusId}) {
    const ToolRun run = Shell("desktop-file-validate " + Quoted((Root() / "usr/share/applications" / (id + ".desktop")).string()));
    EXPECT_EQ(run.status, 0) << id << ": " << Report(run);
    // The validator can print a warning or hint and still exit with 0, so its silence is checked
    // as well.
    EXPECT_EQ(run.out + run.err, "") << id << ": " << Report(run);
  }
}

// The tree check also matches the AppStream file with its desktop entry and icon.
TEST_F(UnpackedPackage, TheAppStreamFileIsValidWithItsEntryAndIcon) {
  // --no-net keeps the result independent of the network, and --pedantic adds the finest remarks,
  // which the loop below rejects too.
  const ToolRun run = Shell("appstreamcli validate-tree --no-net --pedantic " + Quoted(Root().string()));
  EXPECT_EQ(run.status, 0) << Report(run);
  // The prefixes of errors, warnings, infos and pedantic remarks, looked for because the lesser
  // ones need not change the exit status.
  for (const char* level : {"E: ", "W: ", "I: ", "P: "}) EXPECT_EQ(run.out.find(level), std::string::npos) << Report(run);
}

TEST_F(UnpackedPackage, TheManualPagesFormatWithoutWarnings) {
  const struct {
    const char* page;
    const char* macros;  // Japanese needs its line-breaking rules
  } pages[] = {
      {"man1/hakobinger.1.gz", "-man"},
      {"man1/hakobinger-cli.1.gz", "-man"},
      {"ja/man1/hakobinger.1.gz", "-mja -man"},
      {"ja/man1/hakobinger-cli.1.gz", "-mja -man"},
      {"man1/hakobinger-plus.1.gz", "-man"},
      {"ja/man1/hakobinger-plus.1.gz", "-mja -man"},
  };
  for (const auto& [page, macros] : pages) {
    const std::string path = Quoted((Root() / "usr/share/man" / page).string());
    // groff formats the page, -z drops the result and -ww turns on all warnings, which go to the
    // error output. The status is that of groff, the last command in the pipe; a complaint from
    // zcat would show in run.err.
    const ToolRun run = Shell("zcat " + path + " | groff -k -Tutf8 " + macros + " -ww -z");
    EXPECT_EQ(run.status, 0) << page << ": " << Report(run);
    EXPECT_EQ(run.err, "") << page;
    // man itself, as a user calls it on the file.
    const ToolRun man = Shell("MANWIDTH=80 man --warnings -l " + path);
    EXPECT_EQ(man.status, 0) << page << ": " << Report(man);
    EXPECT_NE(man.out.find("hakobinger"), std::string::npos) << page;
  }
}

TEST_F(UnpackedPackage, TheCliPrintsItsNameAndVersion) {
  const std::string expected = "hakobinger-cli (" + std::string(ProgramName) + ") " + std::string(ProgramVersion) + "\n";
  for (const char* option : {"--version", "-V"}) {
    const ToolRun run = Shell(Cli() + " " + option);
    EXPECT_EQ(run.status, 0) << option << ": " << Report(run);
    // Compares the whole output, so an extra line fails as well.
    EXPECT_EQ(run.out, expected) << option;
    EXPECT_EQ(run.err, "") << option;
  }
}

// Three downloaded article pages in Shift_JIS with CR LF, each with a root-relative image: "記事" is 8B 4C 8E 96.
std::string Page(int number) {
  // The number goes into both the title and the image's name, so each article can be recognised
  // after the merge.
  const std::string n = std::to_string(number);
  // The space after \x96 also ends the hex escape; a hex digit in its place would be taken as part
  // of it.
  return "AUTHOR: hakobinger\r\nTITLE: \x8B\x4C\x8E\x96 " + n + "\r\n-----\r\nBODY:\r\n<img src=\"/myblog/file/" + n +
         ".jpg\">\r\n-----\r\n--------\r\n";
}

TEST_F(UnpackedPackage, TheCliMergesAndExportsAGeneratedBlog) {
  for (int number = 1; number <= 3; ++number) {
    // The folder tree a downloader leaves: host, blog, archive, article number, and the page
    // itself as a file named 0.
    const fs::path folder = dir_.path() / "fanblogs.jp" / "myblog" / "archive" / std::to_string(number);
    fs::create_directories(folder);
    WriteBytes(folder / "0", Page(number));
  }
  // find prints the paths in no fixed order, so the checks below look for single articles and not
  // for their sequence.
  const ToolRun merge = Shell("find fanblogs.jp/myblog/archive -name 0 | " + Cli() + " merge --paths-from -");
  ASSERT_EQ(merge.status, 0) << Report(merge);
  const std::string merged = ReadBytes(MergedFileName);
  // The page had /myblog/file/2.jpg without a host. The merge puts the source's address before it
  // and keeps CR LF.
  EXPECT_NE(merged.find("<img src=\"" + std::string(SourceBaseUrl) + "/myblog/file/2.jpg\">\r\n"), std::string::npos)
      << merged;

  const ToolRun fc2 = Shell(Cli() + " export fc2");
  ASSERT_EQ(fc2.status, 0) << Report(fc2);
  const std::string utf8 = ReadBytes(ExportFileName);
  // The titles were written as Shift_JIS bytes, so finding them as UTF-8 with a bare LF shows both
  // conversions.
  for (const char* title : {"TITLE: 記事 1\n", "TITLE: 記事 2\n", "TITLE: 記事 3\n"}) {
    EXPECT_NE(utf8.find(title), std::string::npos) << title << " missing from\n" << utf8;
  }
  EXPECT_EQ(utf8.find('\r'), std::string::npos);

  // The other destinations take the merged file's own Shift_JIS and CR LF.
  const ToolRun ninja = Shell(Cli() + " export ninja");
  ASSERT_EQ(ninja.status, 0) << Report(ninja);
  EXPECT_EQ(ReadBytes(ExportFileName), merged);
}

}  // namespace
