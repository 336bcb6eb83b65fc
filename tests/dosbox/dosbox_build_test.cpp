// The build in the real DOSBox: the configuration that trelvan --dosbox prints, the batch file
// of a save, and stand-ins for the DOS tools (standin.asm) that log what DOS gave them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kTools[] = {"WMAKE", "RESETPS", "PATCHJ", "DELAY", "RUN", "TESTMESS", "VIEW"};

std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream directories(path != nullptr ? path : "");
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    std::string candidate = directory + "/" + program;
    if (!directory.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Lines of a DOS text file, without their ends and trailing blanks (the batch file hands wmake
// its six arguments, empty here).
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    line.erase(line.find_last_not_of(" \r") + 1);
    lines.push_back(line);
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A project saved by the tool, a DOSBox configuration printed by it, and DOSBox run on both.
class DosboxBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dosbox = onPath("dosbox");
    if (dosbox.empty()) {
      if (std::getenv("CI") != nullptr) FAIL() << "CI installs dosbox: scripts/ensure-deps.sh";
      GTEST_SKIP() << "dosbox is not installed, so the build in DOSBox is not tested (make test "
                      "as root installs it: scripts/ensure-deps.sh dosbox nasm)";
    }
    ASSERT_TRUE(fs::exists(std::string(DOSBOX_TOOLS_DIR) + "/WMAKE.COM"))
        << "the stand-in DOS tools are not built: nasm was missing when the build was "
           "configured (scripts/ensure-deps.sh dosbox nasm, then make test)";
    root.makeDirectory("bin");
    root.makeDirectory("home");
    fs::copy_file(TRELVAN_BINARY, root.pathOf("bin/trelvan"));
  }

  // The demo project in directory, under the makefile name given.
  void copyDemo(const std::string& directory, const std::string& makefile) {
    root.makeDirectory(directory);
    for (const auto& entry :
         fs::directory_iterator(fs::path(TRELVAN_SOURCE_DIR) / "examples/demo")) {
      std::string name = entry.path().filename().string();
      fs::copy_file(entry.path(),
                    root.pathOf(directory + "/" + (name == "makefile" ? makefile : name)));
    }
  }

  void copyTools(const std::string& directory) {
    root.makeDirectory(directory);
    for (const char* tool : kTools) {
      std::string name = std::string(tool) + ".COM";
      fs::copy_file(std::string(DOSBOX_TOOLS_DIR) + "/" + name,
                    root.pathOf(directory + "/" + name));
    }
  }

  ProgramRun trelvan(const std::vector<std::string>& arguments) {
    ProgramLaunch launch;
    launch.program = root.pathOf("bin/trelvan");
    launch.arguments = arguments;
    launch.directory = root.pathOf(project);
    launch.environment = {{"TRELVAN_DRIVES", driveMap}};
    return runProgram(launch);
  }

  // Saves the project and writes the configurations: --dosbox's and the user's own, which puts
  // the tools on the PATH and keeps DOSBox quiet.
  void prepare(const std::string& toolsPath) {
    ProgramRun save = trelvan({"--save", makefile});
    ASSERT_EQ(save.status, 0) << save.error;
    ProgramRun printed = trelvan({"--dosbox", makefile});
    ASSERT_EQ(printed.status, 0) << printed.error;
    warnings = printed.error;
    root.write("build.conf", printed.output);
    root.write("tools.conf",
               "[mixer]\nnosound=true\n[midi]\nmpu401=none\nmididevice=none\n"
               "[autoexec]\nset PATH=Z:\\;" +
                   toolsPath + "\n");
  }

  // Runs the build with wmake's control (its errorlevel, then the key for the menu) and gives
  // the stand-ins' log.
  std::string build(const std::string& wmakeControl) {
    fs::remove(root.pathOf(project + "/CALLS.LOG"));
    root.write(project + "/WMAKE.RC", wmakeControl);
    ProgramLaunch launch;
    launch.program = dosbox;
    launch.arguments = {
        "-conf", root.pathOf("tools.conf"), "-conf", root.pathOf("build.conf"), "-c", "exit"};
    launch.directory = root.path();
    launch.environment = {
        {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", root.pathOf("home")}};
    ProgramRun run = runProgram(launch);
    // A DOSBox that hangs (a menu waiting for a key that never came) is killed.
    EXPECT_EQ(run.status, 0) << "DOSBox did not end by itself:\n" << run.output << run.error;
    return joined(linesOf(root.read(project + "/CALLS.LOG")));
  }

  TempDir root;
  std::string dosbox;
  std::string project;
  std::string makefile;  // as given on the command line
  std::string driveMap;
  std::string warnings;
};

TEST_F(DosboxBuildTest, TheMenuRunsTheStepsOfEachKeyAndAFailedBuildShowsTheResultList) {
  // The SDK on C: (its tools and libraries), the project on E:, under names of mixed case.
  root.makeDirectory("sdk/PSX/LIB");
  copyTools("sdk/PSX/BIN");
  project = "work/GAME";
  makefile = "Game.mak";
  copyDemo(project, makefile);
  root.write("bin/trpsx.ini",
             "makefilename = Game.mak\r\nbatchfilename = Build.bat\r\nresultviewer = view\r\n"
             "resultmake = yes\r\n");
  driveMap = "C=" + root.pathOf("sdk") + ";E=" + root.pathOf("work");
  ASSERT_NO_FATAL_FAILURE(prepare("C:\\PSX\\BIN"));
  EXPECT_EQ(warnings, "");

  const std::string kMake = "WMAKE -f Game.mak\nWMAKE opened Game.mak\n";
  const std::string kStart = "RESETPS\nPATCHJ\nDELAY 1\nRUN demo\n";
  struct Case {
    const char* control;
    std::string calls;
  };
  const Case cases[] = {
      {"0e", kMake + kStart},
      {"0d", kMake + kStart + "TESTMESS\n"},
      {"0q", kMake},
      {"1", kMake + "VIEW result.lst\nVIEW opened result.lst\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build(c.control), c.calls) << "wmake's control " << c.control;
  }
}

TEST_F(DosboxBuildTest, WithoutAMapTheDriveGivenToTheStartDirectoryIsMountedToo) {
  // C: is the host's root; the project, which C: cannot reach by DOS names, got D:. The '%'
  // signs, which a batch file reads as a variable, reach DOSBox as they are.
  project = "My Docs/a%b%game";
  makefile = "makefile";
  copyDemo(project, makefile);
  copyTools("tools");
  root.write("bin/trpsx.ini", "makefilename = makefile\r\n");  // no batch file
  std::string tools = "C:";
  for (char c : root.pathOf("tools")) tools += c == '/' ? '\\' : static_cast<char>(toupper(c));
  ASSERT_NO_FATAL_FAILURE(prepare(tools));
  EXPECT_NE(
      root.read("build.conf").find("\nmount D \"" + root.pathOf("My Docs/a%%b%%game") + "\"\nD:\n"),
      std::string::npos)
      << root.read("build.conf");
  EXPECT_EQ(build("0"), "WMAKE -f makefile\nWMAKE opened makefile\n");
}

}  // namespace
