// trelvan --save and --check as a script, a make rule or CI runs them: the real program in real
// directories, without a terminal.

#include "app/script_modes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/golden_files.h"
#include "support/program_run.h"
#include "support/pty_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kBuildFiles[] = {"makefile", "demo.lnk", "demo.bat"};

struct FileStamp {
  ino_t inode = 0;
  int64_t modified = 0;  // nanoseconds
  bool operator==(const FileStamp& other) const {
    return inode == other.inode && modified == other.modified;
  }
};

FileStamp stampOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return FileStamp{};
  return FileStamp{info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

// The program beside its trpsx.ini in BIN, and the demo project in a directory with a blank on
// its way, where the tool starts without any drive map.
class ScriptModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.makeDirectory("bin");
    fs::copy_file(TRELVAN_BINARY, root.pathOf("bin/trelvan"));
    root.write("bin/trpsx.ini", kDemoSettings);
    root.makeDirectory(kProject);
    for (const auto& entry :
         fs::directory_iterator(fs::path(TRELVAN_SOURCE_DIR) / "examples/demo")) {
      fs::copy_file(entry.path(), root.pathOf(kProject + "/" + entry.path().filename().string()));
    }
  }

  ProgramRun trelvan(const std::vector<std::string>& arguments, ProgramLaunch launch = {}) {
    launch.program = root.pathOf("bin/trelvan");
    launch.arguments = arguments;
    if (launch.directory.empty()) launch.directory = root.pathOf(kProject);
    // No drive map unless the test gives one.
    launch.environment.insert(launch.environment.begin(), {"TRELVAN_DRIVES", ""});
    return runProgram(launch);
  }

  std::string project(const std::string& name) const { return root.pathOf(kProject + "/" + name); }
  std::string read(const std::string& name) const { return root.read(kProject + "/" + name); }
  void write(const std::string& name, const std::string& text) const {
    root.write(kProject + "/" + name, text);
  }

  const std::string kProject = "My Docs/game";
  TempDir root;
};

TEST_F(ScriptModesTest, SaveWritesTheGoldenFilesAndACheckRightAfterWritesNothing) {
  ProgramLaunch noInput;
  noInput.closeInput = true;
  ProgramRun save = trelvan({"--save"}, noInput);
  EXPECT_EQ(save.status, kExitSuccess) << save.error;
  EXPECT_EQ(save.output, "");
  EXPECT_EQ(save.error, "");  // no progress line where stderr is no terminal
  for (const char* name : kBuildFiles) {
    EXPECT_EQ(read(name), goldenFile(name)) << name;
  }

  std::vector<std::string> namesBefore = root.names(kProject);
  std::vector<FileStamp> stampsBefore;
  for (const char* name : kBuildFiles) stampsBefore.push_back(stampOf(project(name)));
  FileStamp directoryBefore = stampOf(root.pathOf(kProject));
  ProgramRun check = trelvan({"--check"}, noInput);
  EXPECT_EQ(check.status, kExitSuccess) << check.output << check.error;
  EXPECT_EQ(check.output, "");
  EXPECT_EQ(check.error, "");
  EXPECT_EQ(root.names(kProject), namesBefore);
  for (std::size_t i = 0; i < stampsBefore.size(); ++i) {
    EXPECT_EQ(stampOf(project(kBuildFiles[i])), stampsBefore[i]) << kBuildFiles[i];
  }
  EXPECT_EQ(stampOf(root.pathOf(kProject)), directoryBefore);
}

TEST_F(ScriptModesTest, SaveWithEveryStandardStreamClosedWritesTheSameFiles) {
  ProgramLaunch closed;
  closed.closeInput = closed.closeOutput = closed.closeError = true;
  EXPECT_EQ(trelvan({"--save"}, closed).status, kExitSuccess);
  for (const char* name : kBuildFiles) {
    EXPECT_EQ(read(name), goldenFile(name)) << name;
  }
}

TEST_F(ScriptModesTest, CheckNamesTheFilesAndRulesThatAreOutOfDate) {
  ASSERT_EQ(trelvan({"--save"}).status, kExitSuccess);
  write("gfx.h", read("gfx.h") + "#include \"new.h\"\n");
  write("new.h", "");
  fs::remove(project("demo.bat"));

  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.status, kExitOutOfDate);
  EXPECT_EQ(check.output,
            "makefile: out of date\n"
            "  gfx.obj: + new.h\n"
            "demo.bat: missing\n"
            "Run trelvan --save to bring them up to date.\n");
  EXPECT_EQ(check.error, "");
  EXPECT_FALSE(fs::exists(project("demo.bat")));

  ASSERT_EQ(trelvan({"--save"}).status, kExitSuccess);
  EXPECT_EQ(trelvan({"--check"}).status, kExitSuccess);
}

TEST_F(ScriptModesTest, CheckSaysWhenOnlyTheLineEndsDiffer) {
  ASSERT_EQ(trelvan({"--save"}).status, kExitSuccess);
  std::string makefile = read("makefile");
  makefile.erase(std::remove(makefile.begin(), makefile.end(), '\r'), makefile.end());
  write("makefile", makefile);  // as a checkout that keeps text files with LF line ends

  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.status, kExitOutOfDate);
  EXPECT_EQ(check.output,
            "makefile: out of date: its lines do not end in CR LF\n"
            "Run trelvan --save to bring them up to date.\n"
            "If git changes their line ends, mark them -text in .gitattributes.\n");
}

TEST_F(ScriptModesTest, AMissingIncludeIsSkippedWithAWarning) {
  // Kept (as after N), the long name would count towards the rule's width and wrap it.
  const std::string kLongName = "gone_" + std::string(60, 'x') + ".h";
  write("MAIN.C", "#include \"gone.h\"\n#include \"" + kLongName + "\"\n" + read("MAIN.C"));
  const std::string kWarnings =
      "trelvan: MAIN.C: gone.h is not found; skipped\n"
      "trelvan: MAIN.C: " +
      kLongName + " is not found; skipped\n";
  ProgramRun save = trelvan({"--save"});
  EXPECT_EQ(save.status, kExitSuccess);
  EXPECT_EQ(save.error, kWarnings);
  EXPECT_EQ(read("makefile"), goldenFile("makefile"));

  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.status, kExitSuccess) << check.output;
  EXPECT_EQ(check.error, kWarnings);
}

// Headers in a directory of their own, found through the -I of the options saved and beside the
// header that includes them: listed, scanned, nothing asked.
TEST_F(ScriptModesTest, SaveListsHeadersOfIncludeDirectories) {
  std::string makefile = read("makefile");
  const std::string kRelease = "!else\r\nC_OPT   = -O1\r\n";
  ASSERT_NE(makefile.find(kRelease), std::string::npos);
  makefile.replace(makefile.find(kRelease), kRelease.size(),
                   "!else\r\nC_OPT   = -O1 -I include\r\n");
  write("makefile", makefile);
  write("MAIN.C", "#include \"enemy.h\"\n" + read("MAIN.C"));
  root.makeDirectory(kProject + "/include");
  write("include/enemy.h", "#include \"game.h\"\n");
  write("include/game.h", "int game;\n");

  ProgramRun save = trelvan({"--save"});
  EXPECT_EQ(save.status, kExitSuccess);
  EXPECT_EQ(save.error, "");
  EXPECT_NE(read("makefile")
                .find("main.obj      : main.c include\\enemy.h INCLUDE\\game.h main.h "
                      "types.h \r\n"),
            std::string::npos)
      << read("makefile");
  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.status, kExitSuccess) << check.output;
}

TEST_F(ScriptModesTest, AnEntryOfNoKnownKindIsWarnedAbout) {
  std::string makefile = read("makefile");
  const std::string kObjects = "extra.obj ";
  ASSERT_NE(makefile.find(kObjects), std::string::npos);
  makefile.insert(makefile.find(kObjects) + kObjects.size(), "vsync.s ");
  write("makefile", makefile);
  const std::string kWarning =
      "trelvan: VSYNC.S: not a C, C++, assembler, object or library file; not built\n";

  ProgramRun save = trelvan({"--save"});
  EXPECT_EQ(save.status, kExitSuccess);
  EXPECT_EQ(save.error, kWarning);
  EXPECT_EQ(read("makefile"), goldenFile("makefile"));  // left out of every file
  write("makefile", makefile);
  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.error, kWarning);
}

TEST_F(ScriptModesTest, AForeignMakefileIsKeptUnlessForced) {
  root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = demo\r\n");
  fs::remove(project("makefile"));
  const std::string kGnuMakefile = "all:\n\tcc -o game main.c\n";
  write("Makefile", kGnuMakefile);

  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.status, kExitOutOfDate);
  EXPECT_EQ(check.output.substr(0, check.output.find('\n')), "makefile: not written by TRELVAN");
  EXPECT_NE(check.output.find("Run trelvan --save --force to"), std::string::npos)
      << "plain --save would refuse: " << check.output;

  ProgramRun refused = trelvan({"--save"});
  EXPECT_EQ(refused.status, kExitFailure);
  EXPECT_NE(refused.error.find("makefile was not written by TRELVAN"), std::string::npos)
      << refused.error;
  EXPECT_NE(refused.error.find("--force"), std::string::npos) << refused.error;
  EXPECT_EQ(read("Makefile"), kGnuMakefile);
  EXPECT_FALSE(fs::exists(project("demo.lnk")));

  ProgramRun forced = trelvan({"--save", "--force"});
  EXPECT_EQ(forced.status, kExitSuccess) << forced.error;
  EXPECT_NE(read("Makefile").find("PROJ   = demo\r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(project("demo.lnk")));
}

// A makefile from anyone (a pull request that CI checks) must not make a save write elsewhere:
// a project name with a directory or a drive is refused, by --save and --check alike, whether
// the makefile or trpsx.ini gives it, and nothing is written. Here C: is the host's root, as in
// a CI job without a drive map, and the project lies two below the test's directory, where
// ..\..\PWNED would put its linker file.
TEST_F(ScriptModesTest, AProjectNameWithADirectoryOrADriveIsRefused) {
  const std::string start = "GAME/SRC";
  root.makeDirectory(start);
  for (const auto& entry : fs::directory_iterator(project(""))) {
    fs::copy_file(entry.path(), root.pathOf(start + "/" + entry.path().filename().string()));
  }
  root.write("VIC/KEEP.lnk", "kept\r\n");
  std::string absolute = root.pathOf("VIC/KEEP").substr(1);
  std::replace(absolute.begin(), absolute.end(), '/', '\\');
  absolute = "\\" + absolute;
  const std::string demoMakefile = root.read(start + "/makefile");
  const std::string projLine = "PROJ   = demo\r\n";
  ASSERT_NE(demoMakefile.find(projLine), std::string::npos);
  struct Case {
    std::string name;
    const char* fault;
  };
  const Case cases[] = {
      {"..\\..\\PWNED", "it has a directory"}, {absolute, "it has a directory"},
      {"C:" + absolute, "it has a directory"}, {"C:KEEP", "it has a drive"},
      {"SPACE SHOOTER", "it holds a blank"},
  };
  ProgramLaunch inStart;
  inStart.directory = root.pathOf(start);
  const std::vector<std::string> rootBefore = root.names();
  const std::vector<std::string> gameBefore = root.names("GAME");
  for (const Case& c : cases) {
    for (const bool fromSettings : {false, true}) {
      SCOPED_TRACE(c.name + (fromSettings ? " in trpsx.ini, and no makefile" : " in the makefile"));
      std::string makefile = demoMakefile;
      makefile.replace(makefile.find(projLine), projLine.size(), "PROJ   = " + c.name + "\r\n");
      if (fromSettings) {
        fs::remove(root.pathOf(start + "/makefile"));
        root.write("bin/trpsx.ini",
                   std::string(kDemoSettings) + "projectname = " + c.name + "\r\n");
      } else {
        root.write(start + "/makefile", makefile);
        root.write("bin/trpsx.ini", kDemoSettings);
      }
      const std::vector<std::string> before = root.names(start);
      const std::string message =
          "trelvan: the project name " + c.name + " is no DOS name: " + c.fault;
      for (const char* mode : {"--save", "--check"}) {
        SCOPED_TRACE(mode);
        ProgramRun run = trelvan({mode}, inStart);
        EXPECT_EQ(run.status, kExitFailure);
        EXPECT_EQ(run.error.substr(0, message.size()), message) << run.error;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(root.names(start), before);
        EXPECT_EQ(root.names(), rootBefore);
        EXPECT_EQ(root.names("GAME"), gameBefore);
        EXPECT_EQ(root.read("VIC/KEEP.lnk"), "kept\r\n");
      }
      if (!fromSettings) {
        EXPECT_EQ(root.read(start + "/makefile"), makefile);
      }
    }
  }
}

// A source whose name begins with a digit keeps its rule through every restart: the makefile
// read back gives the source again, and the next save its rule.
TEST_F(ScriptModesTest, ASourceWhoseNameBeginsWithADigitKeepsItsRuleThroughARestart) {
  root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = demo\r\n");
  write("3DMATH.C", "#include \"3d.h\"\r\n");
  write("3d.h", "");
  write("makefile",
        "PROJ   = demo\r\nOBJS    = 3dmath.obj \r\nall : $(PROJ).cpe\r\n"
        "3dmath.obj : 3dmath.c\r\n");
  ProgramRun first = trelvan({"--save"});
  ASSERT_EQ(first.status, kExitSuccess) << first.error;
  const std::string saved = read("makefile");
  EXPECT_NE(saved.find("\r\n3dmath.obj    : 3dmath.c 3d.h \r\n"), std::string::npos) << saved;
  ProgramRun again = trelvan({"--save"});
  ASSERT_EQ(again.status, kExitSuccess) << again.error;
  EXPECT_EQ(read("makefile"), saved);
  EXPECT_EQ(trelvan({"--check"}).status, kExitSuccess);
}

// wmake reads a `$` as a macro, so every name's `$` is doubled in the makefile; read back it is
// the name's one `$` again, and the next save writes the same bytes. The linker file holds the
// names as they are.
TEST_F(ScriptModesTest, NamesWithADollarAreDoubledInTheMakefileAndKeptThroughARestart) {
  root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = demo\r\n");
  write("A$B.C", "#include \"x$y.h\"\r\n");
  write("X$Y.H", "");
  write("$TMP.C", "#include \"$.h\"\r\n");
  write("$.H", "");
  write("makefile",
        "PROJ   = demo\r\nOBJS    = a$$b.obj $$tmp.obj \r\nall : $(PROJ).cpe\r\n"
        "a$$b.obj : a$$b.c\r\n$$tmp.obj : $$tmp.c\r\n");
  ProgramRun first = trelvan({"--save"});
  ASSERT_EQ(first.status, kExitSuccess) << first.error;
  const std::string saved = read("makefile");
  for (const char* line :
       {"\r\nOBJS    = a$$b.obj $$tmp.obj \r\n", "\r\na$$b.obj      : a$$b.c x$$y.h \r\n",
        "\r\n$$tmp.obj     : $$tmp.c $$.h \r\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
  }
  const std::string linker = read("demo.lnk");
  EXPECT_NE(linker.find("\tinclude a$b.obj\r\n\tinclude $tmp.obj\r\n"), std::string::npos)
      << linker;
  ProgramRun again = trelvan({"--save"});
  ASSERT_EQ(again.status, kExitSuccess) << again.error;
  EXPECT_EQ(read("makefile"), saved);
  ProgramRun check = trelvan({"--check"});
  EXPECT_EQ(check.status, kExitSuccess) << check.output << check.error;
}

// A hand-edited "a b.obj" would be saved as two entries: it is left out, with a warning.
TEST_F(ScriptModesTest, AnEntryThatHoldsABlankIsLeftOutWithAWarning) {
  std::string makefile = read("makefile");
  const std::string objects = "OBJS    = main.obj ";
  ASSERT_NE(makefile.find(objects), std::string::npos);
  makefile.replace(makefile.find(objects), objects.size(), objects + "\"a b.obj\" ");
  write("makefile", makefile);
  for (const char* mode : {"--check", "--save"}) {
    ProgramRun run = trelvan({mode});
    EXPECT_EQ(run.error.substr(0, run.error.find('\n') + 1),
              "trelvan: makefile: \"a b.obj\" holds a blank: no DOS name; left out\n")
        << mode;
  }
  EXPECT_EQ(read("makefile"), goldenFile("makefile"));
}

// The save as the system sees it, under strace: the calls given (a comma list) as strace prints
// them, one a line, or nothing when strace is not installed. inject, when given, is strace's
// injection ("signal=TERM:when=12") for every call.
class TracedSaveTest : public ScriptModesTest {
 protected:
  void SetUp() override {
    ScriptModesTest::SetUp();
    if (!fs::exists(kStrace)) {
      if (std::getenv("CI") != nullptr) FAIL() << "CI installs strace: scripts/ensure-deps.sh";
      GTEST_SKIP() << "strace is not installed, so saves under signals are not tested";
    }
    root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = demo\r\n");
    // An old set that differs from the new one in each file; its makefile reads back as the
    // same project.
    oldSet = {read("makefile") + "# old\r\n", "old linker file\r\n", "old batch file\r\n"};
    newSet = {goldenFile("makefile"), goldenFile("demo.lnk"), goldenFile("demo.bat")};
  }

  ProgramRun traced(const std::string& calls, const std::string& inject,
                    const std::string& log = "/dev/null") {
    ProgramLaunch launch;
    launch.program = kStrace;
    launch.arguments = {"-f", "-qq", "-o", log, "-e", "trace=" + calls};
    if (!inject.empty())
      launch.arguments.insert(launch.arguments.end(), {"-e", "inject=" + inject});
    launch.arguments.insert(launch.arguments.end(), {root.pathOf("bin/trelvan"), "--save"});
    launch.directory = project("");
    // The leak check of a sanitized build cannot run under a tracer and would fail the run.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    launch.environment = {
        {"TRELVAN_DRIVES", mountedProject()},
        {"ASAN_OPTIONS", std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0"}};
    return runProgram(launch);
  }

  // The project as C:, so that every run makes the same calls: without a map the way to it is
  // looked up in /tmp, whose listing grows and shrinks with the other tests.
  std::string mountedProject() const { return "C=" + project(""); }
  ProgramRun mountedRun(const char* mode) {
    ProgramLaunch launch;
    launch.environment = {{"TRELVAN_DRIVES", mountedProject()}};
    return trelvan({mode}, launch);
  }

  void writeOldSet() {
    for (std::size_t i = 0; i < 3; ++i) write(kBuildFiles[i], oldSet[i]);
  }
  std::vector<std::string> currentSet() {
    std::vector<std::string> set;
    for (const char* name : kBuildFiles) set.push_back(read(name));
    return set;
  }
  std::vector<std::string> hiddenNames() {
    std::vector<std::string> names;
    for (const std::string& name : root.names(kProject)) {
      if (name[0] == '.') names.push_back(name);
    }
    return names;
  }
  // The calls of a whole save that read the sources and write, sync, link, rename and remove
  // the build files, and the signal mask's changes: each as strace's injection names it (the
  // call and its count among the calls of its name). Their counts are the same in every run,
  // unlike those of the directory listings, which the listing cache repeats as the clock finds
  // a directory just changed.
  struct Call {
    std::string name;
    int occurrence;
  };
  void listCalls(std::vector<Call>& calls) {
    const std::set<std::string> steady = {"pread64", "write",    "fchmod",   "fsync",
                                          "linkat",  "renameat", "unlinkat", "rt_sigprocmask"};
    writeOldSet();
    const std::string log = logs.pathOf("trace");
    ASSERT_EQ(traced("all", "", log).status, kExitSuccess);
    const std::string text = fileContent(log);
    std::map<std::string, int> seen;
    // An injection counts the calls of one thread: the main one, whose id the first line has
    // (the read-ahead's workers make calls of their own).
    const std::string mainThread = text.substr(0, text.find(' '));
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
      const std::string line = text.substr(at, text.find('\n', at) - at);
      if (line.compare(0, mainThread.size() + 1, mainThread + " ") != 0) continue;
      // The process id, padded to its width, then the call.
      const std::size_t begin = line.find_first_not_of(' ', line.find(' '));
      const std::size_t end = line.find('(', begin);
      if (begin == std::string::npos || end == std::string::npos) continue;
      const std::string name = line.substr(begin, end - begin);
      if (steady.count(name) != 0) calls.push_back({name, ++seen[name]});
    }
    // Each file of the old set differs from the new one, so that each is put in place.
    ASSERT_EQ(seen["renameat"], 3) << text;
  }
  std::string injectAt(const Call& call, const char* signal) {
    return call.name + ":signal=" + signal + ":when=" + std::to_string(call.occurrence);
  }

  const std::string kStrace = "/usr/bin/strace";
  TempDir logs;
  std::vector<std::string> oldSet;
  std::vector<std::string> newSet;
};

// A save that said "done" survives a power cut: the directory is synced after the renames, while
// the old files' second names still stand, and again once they are gone.
TEST_F(TracedSaveTest, TheDirectoryIsSyncedAfterTheRenamesAndAfterTheOldNamesGo) {
  writeOldSet();
  const std::string log = logs.pathOf("trace");
  ASSERT_EQ(traced("fsync,renameat,renameat2,rename,unlinkat,unlink", "", log).status,
            kExitSuccess);
  std::vector<std::string> calls;
  std::string text = fileContent(log);
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    std::string line = text.substr(at, text.find('\n', at) - at);
    std::size_t call = line.find_first_not_of(' ', line.find(' '));
    if (call != std::string::npos) calls.push_back(line.substr(call));
  }
  auto last = [&](const std::string& what) {
    int found = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].find(what) != std::string::npos) found = static_cast<int>(i);
    }
    return found;
  };
  auto first = [&](const std::string& what, int from) {
    for (std::size_t i = static_cast<std::size_t>(from); i < calls.size(); ++i) {
      if (calls[i].find(what) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  const int lastRename = last("rename");
  const int firstOldGone = first(".old\"", 0);
  const int lastOldGone = last(".old\"");
  ASSERT_GE(lastRename, 0) << text;
  ASSERT_GT(firstOldGone, lastRename) << text;
  const int syncAfterRenames = first("fsync(", lastRename);
  EXPECT_GT(syncAfterRenames, lastRename) << text;
  EXPECT_LT(syncAfterRenames, firstOldGone) << text;
  EXPECT_GT(first("fsync(", lastOldGone), lastOldGone) << text;
  EXPECT_EQ(currentSet(), newSet);
}

// A save whose files come out as they are makes no call that changes a file or a directory: no
// temporary, no rename, no sync, no removal; each file and the directory keep their stamps.
TEST_F(TracedSaveTest, ASaveThatChangesNothingChangesNoFile) {
  ASSERT_EQ(mountedRun("--save").status, kExitSuccess);
  ASSERT_EQ(currentSet(), newSet);
  std::vector<FileStamp> before;
  for (const char* name : kBuildFiles) before.push_back(stampOf(project(name)));
  const FileStamp directoryBefore = stampOf(project(""));
  const std::string log = logs.pathOf("trace");
  // Writes are not traced: a file is only written through a descriptor opened for writing,
  // which the openat lines show, while the sanitizers' runtime writes to pipes of its own.
  ASSERT_EQ(traced("openat,creat,ftruncate,fchmod,fsync,fdatasync,linkat,"
                   "renameat,renameat2,rename,unlinkat,unlink,mkdirat",
                   "", log)
                .status,
            kExitSuccess);
  std::string changing;
  const std::string text = fileContent(log);
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    const std::string line = text.substr(at, text.find('\n', at) - at);
    // A call that another thread's interrupted goes on in a line of its own; its start, with
    // the flags, is judged.
    if (line.find(" resumed>") != std::string::npos) continue;
    const bool opensForWriting = line.find("O_WRONLY") != std::string::npos ||
                                 line.find("O_RDWR") != std::string::npos ||
                                 line.find("O_CREAT") != std::string::npos;
    if (line.find("openat(") == std::string::npos || opensForWriting) changing += line + "\n";
  }
  EXPECT_EQ(changing, "");
  EXPECT_EQ(currentSet(), newSet);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(stampOf(project(kBuildFiles[i])), before[i]) << kBuildFiles[i];
  }
  EXPECT_EQ(stampOf(project("")), directoryBefore);
}

// A save that changes one file renames that one alone, keeps no second name of the old one, and
// syncs the directory after the rename: that one sync makes it last through a power cut.
TEST_F(TracedSaveTest, ASaveThatChangesOneFileRenamesItAloneAndSyncsTheDirectoryAfter) {
  ASSERT_EQ(mountedRun("--save").status, kExitSuccess);
  write("makefile", oldSet[0]);
  const std::string log = logs.pathOf("trace");
  ASSERT_EQ(traced("fsync,linkat,renameat,renameat2,rename,unlinkat,unlink", "", log).status,
            kExitSuccess);
  std::vector<std::string> calls;
  const std::string text = fileContent(log);
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    const std::string line = text.substr(at, text.find('\n', at) - at);
    const std::size_t call = line.find_first_not_of(' ', line.find(' '));
    if (call != std::string::npos) calls.push_back(line.substr(call, line.find('(') - call));
  }
  // The file's own sync, the rename, the directory's sync.
  EXPECT_EQ(calls, (std::vector<std::string>{"fsync", "renameat", "fsync"})) << text;
  EXPECT_EQ(currentSet(), newSet);
  EXPECT_EQ(hiddenNames(), std::vector<std::string>{});
}

// A signal that ends the program, at any call of a save that reads a source or changes a file,
// leaves the old set or the new one, whole, and nothing hidden beside it: TERM at every call,
// HUP (the terminal closed during the save) and INT at each of those that put the set in place.
TEST_F(TracedSaveTest, ATerminatingSignalAtAnyCallLeavesOneWholeSetAndNoDebris) {
  std::vector<Call> calls;
  listCalls(calls);
  const std::set<std::string> renames = {"linkat", "renameat", "unlinkat"};
  struct Sweep {
    const char* signal;
    bool renamesOnly;
  };
  for (const Sweep sweep : {Sweep{"TERM", false}, Sweep{"HUP", true}, Sweep{"INT", true}}) {
    int newOnes = 0;
    int oldOnes = 0;
    for (const Call& call : calls) {
      if (sweep.renamesOnly && renames.count(call.name) == 0) continue;
      SCOPED_TRACE(std::string("SIG") + sweep.signal + " at " + injectAt(call, sweep.signal));
      writeOldSet();
      traced("all", injectAt(call, sweep.signal));
      std::vector<std::string> set = currentSet();
      EXPECT_TRUE(set == oldSet || set == newSet) << set[0] << set[1] << set[2];
      newOnes += set == newSet;
      oldOnes += set == oldSet;
      EXPECT_EQ(hiddenNames(), std::vector<std::string>{});
    }
    SCOPED_TRACE(sweep.signal);
    EXPECT_GT(newOnes, 0) << "a signal during the renames waits for the new set";
    if (!sweep.renamesOnly) {
      EXPECT_GT(oldOnes, 0) << "no signal ended a save before its renames";
    }
  }
}

// kill -9, which nothing can catch, leaves what it leaves: --check names it and exits 1, and the
// next save removes it and writes the whole set.
TEST_F(TracedSaveTest, AfterAKillAtAnyCallCheckNamesTheLeftoversAndTheNextSaveMendsIt) {
  std::vector<Call> calls;
  listCalls(calls);
  int debris = 0;
  for (std::size_t at = 0; at < calls.size(); ++at) {
    SCOPED_TRACE("SIGKILL at " + injectAt(calls[at], "KILL"));
    writeOldSet();
    traced("all", injectAt(calls[at], "KILL"));
    const std::vector<std::string> left = hiddenNames();
    if (!left.empty()) {
      ++debris;
      ProgramRun check = mountedRun("--check");
      EXPECT_EQ(check.status, kExitOutOfDate);
      for (const std::string& name : left) {
        EXPECT_NE(check.output.find(name + " was left by a save that did not end"),
                  std::string::npos)
            << check.output;
      }
    }
    ProgramRun save = mountedRun("--save");
    EXPECT_EQ(save.status, kExitSuccess) << save.error;
    EXPECT_EQ(currentSet(), newSet);
    EXPECT_EQ(hiddenNames(), std::vector<std::string>{});
  }
  EXPECT_GT(debris, 0) << "no kill left anything behind: the sweep proves nothing";
}

// A makefile that is a FIFO is named, not replaced by a regular file (nor read forever).
TEST_F(ScriptModesTest, AMakefileThatIsAFifoIsRefusedAndKept) {
  root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = demo\r\n");
  fs::remove(project("makefile"));
  ASSERT_EQ(mkfifo(project("makefile").c_str(), 0644), 0);
  ProgramRun save = trelvan({"--save"});
  EXPECT_EQ(save.status, kExitFailure);
  EXPECT_NE(save.error.find("makefile cannot be written: It is a FIFO, not a regular file"),
            std::string::npos)
      << save.error;
  EXPECT_TRUE(fs::is_fifo(project("makefile")));
  EXPECT_FALSE(fs::exists(project("demo.lnk")));
}

// --check names a file that a save would have to write but would refuse, as --save names it,
// and exits 2 rather than advise a save that would fail; one that is up to date is not asked
// about, read-only or not.
TEST_F(ScriptModesTest, CheckNamesAFileThatASaveWouldRefuse) {
  root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = demo\r\n");
  ASSERT_EQ(trelvan({"--save"}).status, kExitSuccess);
  TempDir elsewhere;
  elsewhere.write("victim", "victim\r\n");
  const std::string victim = elsewhere.pathOf("victim");
  struct Case {
    const char* file;
    std::function<void(const std::string& path)> make;
    std::string reason;  // empty: the check finds the set up to date
  };
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
  const Case cases[] = {
      {"makefile", [](const std::string& path) { mkfifo(path.c_str(), 0644); },
       "It is a FIFO, not a regular file"},
      {"demo.lnk", [&](const std::string& path) { fs::create_symlink(victim, path); },
       "A symbolic link to " + victim + ", outside the current directory"},
      {"demo.bat", [](const std::string& path) { fs::create_symlink("nowhere", path); },
       "A symbolic link to nowhere, which does not exist"},
      {"demo.lnk",
       [&](const std::string& path) {
         root.write(kProject + "/demo.lnk", "old linker file\r\n");
         fs::permissions(path, readOnly);
       },
       "The file is read-only"},
      {"demo.lnk",
       [&](const std::string& path) {
         root.write(kProject + "/demo.lnk", goldenFile("demo.lnk"));
         fs::permissions(path, readOnly);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + (c.reason.empty() ? "up to date" : c.reason));
    const std::string path = project(c.file);
    fs::remove(path);
    c.make(path);
    ProgramRun check = trelvan({"--check"});
    if (c.reason.empty()) {
      EXPECT_EQ(check.status, kExitSuccess) << check.output << check.error;
    } else {
      EXPECT_EQ(check.status, kExitFailure) << check.output;
      EXPECT_NE(check.error.find("trelvan: " + std::string(c.file) + " cannot be written: " +
                                 c.reason + "; a save would replace no file\n"),
                std::string::npos)
          << check.error;
      EXPECT_EQ(check.output.find("Run trelvan --save"), std::string::npos) << check.output;
    }
    fs::remove(path);
    write(c.file, goldenFile(c.file));
  }
  EXPECT_EQ(elsewhere.read("victim"), "victim\r\n");
}

// Of the three build files a save replaces those whose bytes change, and leaves the others as
// they are: the same file, the same time.
TEST_F(ScriptModesTest, ASaveReplacesOnlyTheBuildFilesThatChange) {
  ASSERT_EQ(trelvan({"--save"}).status, kExitSuccess);
  for (std::size_t changed = 0; changed < 3; ++changed) {
    SCOPED_TRACE(kBuildFiles[changed]);
    // Changed as another program would; a makefile that still reads back as this project.
    write(kBuildFiles[changed], changed == 0 ? read("makefile") + "# old\r\n" : "old\r\n");
    std::vector<FileStamp> before;
    for (const char* name : kBuildFiles) before.push_back(stampOf(project(name)));
    ProgramRun save = trelvan({"--save"});
    ASSERT_EQ(save.status, kExitSuccess) << save.error;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(read(kBuildFiles[i]), goldenFile(kBuildFiles[i])) << kBuildFiles[i];
      const FileStamp after = stampOf(project(kBuildFiles[i]));
      if (i == changed) {
        EXPECT_NE(after.inode, before[i].inode) << kBuildFiles[i];
      } else {
        EXPECT_EQ(after, before[i]) << kBuildFiles[i];
      }
    }
    for (const std::string& name : root.names(kProject)) EXPECT_NE(name[0], '.') << name;
  }
}

TEST_F(ScriptModesTest, AReadOnlyMakefileFailsTheSaveAndIsKept) {
  std::string before = read("makefile");
  fs::permissions(project("makefile"), fs::perms::owner_read | fs::perms::group_read);
  ProgramRun save = trelvan({"--save"});
  EXPECT_EQ(save.status, kExitFailure);
  EXPECT_NE(save.error.find("makefile cannot be written: The file is read-only"), std::string::npos)
      << save.error;
  EXPECT_EQ(read("makefile"), before);
  EXPECT_FALSE(fs::exists(project("demo.lnk")));  // all three files or none
  EXPECT_EQ(fs::status(project("makefile")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(ScriptModesTest, ASignalDuringASaveLeavesNoTemporary) {
  // Far more warnings than a pipe holds, into a pipe nobody reads: the save stops in the middle
  // of its scan, with its temporaries on disk, until the signal comes.
  std::string source;
  for (int i = 0; i < 3000; ++i) source += "#include \"missing" + std::to_string(i) + ".h\"\n";
  write("MAIN.C", source);
  // Laid out otherwise than the save lays it out, so that the save departs from it at once and
  // its temporary is there while the scan waits.
  std::string before = read("makefile");
  const std::string projectLine = "PROJ   = demo";
  ASSERT_NE(before.find(projectLine), std::string::npos);
  before.replace(before.find(projectLine), projectLine.size(), "PROJ = demo");
  write("makefile", before);
  int stderrPipe[2];
  ASSERT_EQ(pipe(stderrPipe), 0);
  const std::string program = root.pathOf("bin/trelvan");
  const std::string directory = project("");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(stderrPipe[1], 2);
    if (chdir(directory.c_str()) != 0) _exit(125);
    unsetenv("TRELVAN_DRIVES");
    execl(program.c_str(), program.c_str(), "--save", static_cast<char*>(nullptr));
    _exit(126);
  }
  close(stderrPipe[1]);
  auto hidden = [&] {
    std::vector<std::string> names;
    for (const std::string& name : root.names(kProject)) {
      if (name[0] == '.') names.push_back(name);
    }
    return names;
  };
  for (int wait = 0; wait < 1000 && hidden().empty(); ++wait) usleep(10000);
  EXPECT_FALSE(hidden().empty()) << "the save never wrote its temporary";
  usleep(100000);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(stderrPipe[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(hidden(), std::vector<std::string>{});
  EXPECT_EQ(read("makefile"), before);
}

// What follows the comment lines of a --dosbox configuration.
std::string autoexecOf(const std::string& configuration) {
  std::size_t section = configuration.find("[autoexec]\n");
  return section == std::string::npos ? "(no autoexec section) " + configuration
                                      : configuration.substr(section);
}

const char kNoSdk[] = "trelvan: the linker file reads c:\\psx\\lib; no such directory on C:\n";

TEST_F(ScriptModesTest, DosboxPrintsTheDrivesOfTheMapInEffectAndWritesNothing) {
  root.makeDirectory("sdk/psx/lib");  // in lower case: DOS names have no case
  ASSERT_EQ(trelvan({"--save"}).status, kExitSuccess);
  struct Case {
    std::string driveMap;  // "" for none
    std::string autoexec;
    std::string warnings;
  };
  const Case cases[] = {
      // No map: C: is the host's root, and the start directory got D: of its own.
      {"",
       "[autoexec]\nmount C \"/\"\nmount D \"" + root.pathOf(kProject) +
           "\"\nD:\ncd \\\ncall demo.bat\n",
       kNoSdk},
      // The program's directory, which no drive of the map reaches, got D:.
      {"C=" + root.pathOf("sdk") + ";E=" + root.pathOf("My Docs"),
       "[autoexec]\nmount C \"" + root.pathOf("sdk") + "\"\nmount D \"" + root.pathOf("bin") +
           "\"\nmount E \"" + root.pathOf("My Docs") + "\"\nE:\ncd \\GAME\ncall demo.bat\n",
       ""},
  };
  std::vector<std::string> namesBefore = root.names(kProject);
  FileStamp directoryBefore = stampOf(root.pathOf(kProject));
  for (const Case& c : cases) {
    ProgramLaunch launch;
    if (!c.driveMap.empty()) launch.environment.push_back({"TRELVAN_DRIVES", c.driveMap});
    ProgramRun run = trelvan({"--dosbox"}, launch);
    EXPECT_EQ(run.status, kExitSuccess) << c.driveMap << ": " << run.error;
    EXPECT_EQ(autoexecOf(run.output), c.autoexec) << c.driveMap;
    EXPECT_EQ(run.error, c.warnings) << c.driveMap;
  }
  EXPECT_EQ(root.names(kProject), namesBefore);
  EXPECT_EQ(stampOf(root.pathOf(kProject)), directoryBefore);
}

TEST_F(ScriptModesTest, DosboxWarnsOfBuildFilesNotSavedYet) {
  root.write("bin/trpsx.ini", std::string(kDemoSettings) + "projectname = game\r\n");
  fs::remove(project("makefile"));
  ProgramRun run = trelvan({"--dosbox"});
  EXPECT_EQ(run.status, kExitSuccess) << run.error;
  EXPECT_EQ(run.error, std::string(kNoSdk) +
                           "trelvan: makefile is not there yet: trelvan --save writes it\n"
                           "trelvan: demo.bat is not there yet: trelvan --save writes it\n");
  EXPECT_NE(run.output.find("\ncall demo.bat\n"), std::string::npos) << run.output;
}

TEST_F(ScriptModesTest, DosboxRefusesADirectoryItCannotMountAndNamesIt) {
  const std::string kQuoted = "say \"hi\"/game";
  root.makeDirectory(kQuoted);
  fs::copy_file(project("makefile"), root.pathOf(kQuoted + "/makefile"));
  ProgramLaunch inQuoted;
  inQuoted.directory = root.pathOf(kQuoted);
  ProgramRun run = trelvan({"--dosbox"}, inQuoted);
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.error, "trelvan: DOSBox cannot mount drive D: (" + root.pathOf(kQuoted) +
                           "): its path has a double quote\n");
}

TEST_F(ScriptModesTest, EachLineGivesItsStatus) {
  root.makeDirectory("empty");
  struct Case {
    std::vector<std::string> arguments;
    std::string directory;  // "" for the project
    std::string driveMap;   // "" for none
    int status;
    const char* stream;  // "out" or "err": where the text is
    std::string text;
  };
  const Case cases[] = {
      {{"--help"}, "", "", kExitSuccess, "out", "--check"},
      {{"--version"}, "", "", kExitSuccess, "out", "trelvan "},
      {{"--bogus"}, "", "", kExitFailure, "err", "trelvan: unknown option --bogus\n\nUsage:"},
      {{"--save", "--check"}, "", "", kExitFailure, "err", "cannot be used together"},
      {{"--force"}, "", "", kExitFailure, "err", "--force goes with --save"},
      {{"a.mak", "b.mak"}, "", "", kExitFailure, "err", "only one MAKEFILE"},
      {{"--check", "--", "-odd.mak"}, "", "", kExitFailure, "err", "the project has no name"},
      {{"--check", "game.mak"}, "", "", kExitFailure, "err", "game.mak is not found"},
      {{"--check", "MAIN.C"}, "", "", kExitFailure, "err", "MAIN.C has no PROJ line"},
      {{"--save"}, "empty", "", kExitFailure, "err", "the project has no name"},
      {{"--dosbox"}, "empty", "", kExitFailure, "err", "the project has no name"},
      {{"--dosbox", "--check"}, "", "", kExitFailure, "err", "cannot be used together"},
      {{"--check", "makefile"}, "", "", kExitOutOfDate, "out", "demo.lnk: missing"},
      {{"--check", "makefile"}, "", "", kExitOutOfDate, "out", "Run trelvan --save makefile to"},
      // A host path, with the blank quoted in the advice.
      {{"--check", project("makefile")},
       "",
       "",
       kExitOutOfDate,
       "out",
       "Run trelvan --save '" + project("makefile") + "' to"},
      // A map of the user's is kept as it is: "My Docs" is no DOS name.
      {{"--save"}, "", "C=/", kExitFailure, "err", "\"My Docs\""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += " " + argument;
    ProgramLaunch launch;
    if (!c.directory.empty()) launch.directory = root.pathOf(c.directory);
    if (!c.driveMap.empty()) launch.environment.push_back({"TRELVAN_DRIVES", c.driveMap});
    ProgramRun run = trelvan(c.arguments, launch);
    EXPECT_EQ(run.status, c.status) << line << "\n" << run.output << run.error;
    const std::string& stream = std::string(c.stream) == "out" ? run.output : run.error;
    EXPECT_NE(stream.find(c.text), std::string::npos) << line << ": " << stream;
  }
}

TEST_F(ScriptModesTest, AMakefileWithoutANameIsAnErrorThatSaysWhy) {
  root.write("bin/trpsx.ini", "projectname = demo\r\n");  // and no makefilename
  root.makeDirectory("empty");
  ProgramLaunch inEmpty;
  inEmpty.directory = root.pathOf("empty");
  for (const char* mode : {"--save", "--check"}) {
    ProgramRun run = trelvan({mode}, inEmpty);
    EXPECT_EQ(run.status, kExitFailure) << mode;
    EXPECT_EQ(run.output, "") << mode;
    EXPECT_EQ(run.error,
              "trelvan: the makefile has no name: trpsx.ini has no makefilename; give "
              "MAKEFILE\n")
        << mode;
  }
  EXPECT_TRUE(root.names("empty").empty());
  EXPECT_EQ(trelvan({"--save", "game.mak"}, inEmpty).status, kExitSuccess);
  EXPECT_TRUE(root.exists("empty/game.mak"));
}

// trpsx.ini beside the program, else in the user's configuration directory; --help names the
// one it would read.
TEST_F(ScriptModesTest, TheConfigurationIsTakenFromTheUsersDirectoryWhenNoneIsBesideTheProgram) {
  const std::string config = root.pathOf("home/.config/trelvan/trpsx.ini");
  root.write("home/.config/trelvan/trpsx.ini",
             std::string(kDemoSettings) + "c_compiler = homecc\r\n");
  ProgramLaunch launch;
  launch.environment = {{"HOME", root.pathOf("home")}, {"XDG_CONFIG_HOME", ""}};
  ProgramRun help = trelvan({"--help"}, launch);
  EXPECT_NE(help.output.find("\ntrpsx.ini: " + root.pathOf("bin/trpsx.ini") + "\n"),
            std::string::npos)
      << help.output;
  fs::remove(root.pathOf("bin/trpsx.ini"));
  help = trelvan({"--help"}, launch);
  EXPECT_NE(help.output.find("\ntrpsx.ini: " + config + "\n"), std::string::npos) << help.output;
  EXPECT_EQ(trelvan({"--save"}, launch).status, kExitSuccess);
  EXPECT_NE(read("makefile").find("homecc"), std::string::npos) << read("makefile");
  fs::remove(config);
  help = trelvan({"--help"}, launch);
  EXPECT_NE(help.output.find("\ntrpsx.ini: none found\n"), std::string::npos) << help.output;
}

// Output that is the result (help, the DOSBox configuration) and cannot be written is a failure;
// --dosbox may warn of the SDK's place first.
TEST_F(ScriptModesTest, OutputThatCannotBeWrittenIsAFailure) {
  ProgramLaunch closed;
  closed.closeOutput = true;
  const std::string failure = "trelvan: standard output cannot be written\n";
  for (const char* option : {"--help", "--version", "--dosbox"}) {
    ProgramRun run = trelvan({option}, closed);
    EXPECT_EQ(run.status, kExitFailure) << option;
    ASSERT_GE(run.error.size(), failure.size()) << option;
    EXPECT_EQ(run.error.substr(run.error.size() - failure.size()), failure) << option;
  }
}

TEST_F(ScriptModesTest, OnATerminalTheProgressIsOneLineClearedAtTheEnd) {
  const std::string program = root.pathOf("bin/trelvan");
  const std::string directory = project("");
  PtyProcess terminal(60, 20, {{"TRELVAN_DRIVES", ""}}, [&](int) {
    if (chdir(directory.c_str()) != 0) return 125;
    execl(program.c_str(), program.c_str(), "--save", static_cast<char*>(nullptr));
    return 126;
  });
  int status = -1;
  ASSERT_TRUE(terminal.waitForExit(status));
  EXPECT_EQ(status, kExitSuccess);
  const std::string& bytes = terminal.screenBytes();
  // Each rule in its turn, over the line before, and blanks over the last at the end.
  const std::string kLast = "trelvan: 2 of 3 sources done, now SOUND.ASM";
  EXPECT_NE(bytes.find("\rtrelvan: 0 of 3 sources done, now MAIN.C"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\rtrelvan: 1 of 3 sources done, now GFX.CPP"), std::string::npos);
  EXPECT_NE(bytes.find("\r" + kLast), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - kLast.size() - 2),
            "\r" + std::string(kLast.size(), ' ') + "\r");
  EXPECT_EQ(bytes.find('\n'), std::string::npos);
  // Nothing of a screen: no escape sequence, no bell.
  EXPECT_EQ(bytes.find_first_of("\x1b\a"), std::string::npos);
}

}  // namespace
