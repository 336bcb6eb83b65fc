// The start through the real environment: TRELVAN_DRIVES, the host's current directory and the
// running program (this test program).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

// Gives each test a temporary directory mounted as C:, with the process standing in its PROJ
// directory. The start() helpers run startDos and leave the outcome in commandLine and error. The
// environment variable and the current directory belong to the whole process, so both are saved
// and put back, or later tests would inherit them.
class StartDos : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    savedDirectory = std::filesystem::current_path();
    const char* drives = getenv("TRELVAN_DRIVES");
    // Kept apart from the text because an unset variable is not the same as an empty one, and
    // TearDown must restore whichever it was.
    hadDrives = drives != nullptr;
    // Copied, since the pointer from getenv may not survive the setenv below.
    if (hadDrives) savedDrives = drives;
    root.makeDirectory("PROJ");
    ASSERT_EQ(chdir(root.pathOf("PROJ").c_str()), 0);
    setenv("TRELVAN_DRIVES", ("C=" + root.path()).c_str(), 1);
  }

  void TearDown() override {
    // The process leaves the temporary directory here, before the member root is destroyed.
    std::filesystem::current_path(savedDirectory);
    if (hadDrives) {
      setenv("TRELVAN_DRIVES", savedDrives.c_str(), 1);
    } else {
      unsetenv("TRELVAN_DRIVES");
    }
    FreshStateTest::TearDown();
  }

  // The program's name, and the makefile when there is one.
  bool start(const std::string& program) {
    error.clear();
    return dos::startDos(program.c_str(), nullptr, commandLine, error);
  }
  bool start(const std::string& program, const std::string& makefile) {
    error.clear();
    return dos::startDos(program.c_str(), makefile.c_str(), commandLine, error);
  }

  TempDir root;
  std::filesystem::path savedDirectory;
  bool hadDrives = false;
  std::string savedDrives;
  dos::CommandLine commandLine;
  std::string error;
};

std::string currentDirectory() {
  FixedText<260> path;
  dos::currentDirectory(path);
  return path.c_str();
}

TEST_F(StartDos, MountsTheDrivesAndGivesTheProgramsPathInDosForm) {
  ASSERT_TRUE(start("platform_tests")) << error;
  EXPECT_EQ(commandLine.count, 1);
  // This program's directory lies on no drive, so it became D:; its name is shortened.
  EXPECT_EQ(commandLine.argument[0], "D:\\PLATFORM");
  EXPECT_EQ(currentDirectory(), "C:\\PROJ");
  EXPECT_EQ(dos::currentDrive(), 3);
}

// The expected path is the host path with its slashes turned and its letters raised: /tmp/x/PROJ
// would give C:\TMP\X\PROJ. This needs each part of the temporary directory's path to be a DOS
// name.
TEST_F(StartDos, WithoutTheVariableDriveCIsTheHostRoot) {
  unsetenv("TRELVAN_DRIVES");
  ASSERT_TRUE(start("platform_tests")) << error;
  std::string expected = "C:";
  for (char c : root.pathOf("PROJ")) expected += c == '/' ? '\\' : static_cast<char>(toupper(c));
  EXPECT_EQ(currentDirectory(), expected);
}

// The space in "My Documents" keeps the directory from having a path on C:, so it becomes the root
// of D:. The makefile's path then follows that drive, with the file name's case kept.
TEST_F(StartDos, WithoutTheVariableAStartDirectoryOffTheDosNamesIsADriveOfItsOwn) {
  unsetenv("TRELVAN_DRIVES");
  root.makeDirectory("My Documents/game");
  ASSERT_EQ(chdir(root.pathOf("My Documents/game").c_str()), 0);
  ASSERT_TRUE(start("platform_tests", root.pathOf("My Documents/game/game.mak"))) << error;
  EXPECT_EQ(currentDirectory(), "D:\\");
  EXPECT_EQ(commandLine.argument[1], "D:\\game.mak");
}

// Symbolic links, "." and ".." are resolved before the drive is looked up. Neither the NEW
// directory nor the makefiles are ever created, so the path need not exist.
TEST_F(StartDos, TurnsAHostPathArgumentIntoItsDosForm) {
  std::filesystem::create_directory_symlink(root.pathOf("PROJ"), root.pathOf("link"));
  const std::pair<std::string, const char*> cases[] = {
      {root.pathOf("PROJ/game.mak"), "C:\\PROJ\\game.mak"},
      {root.pathOf("link/game.mak"), "C:\\PROJ\\game.mak"},
      {root.pathOf("PROJ/NEW/../x.mak"), "C:\\PROJ\\x.mak"},
      {root.pathOf("./PROJ//y.mak"), "C:\\PROJ\\y.mak"},
      {root.pathOf("PROJ"), "C:\\PROJ"},
      {root.path(), "C:\\"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(start("trelvan", c.first)) << c.first << ": " << error;
    EXPECT_EQ(commandLine.count, 2);
    EXPECT_EQ(commandLine.argument[1], c.second) << c.first;
  }
}

// An argument that is no absolute host path keeps its case and its "..". The longest one kept is
// 259 characters; the next test shows 260 refused.
TEST_F(StartDos, KeepsAnyOtherArgumentAsGiven) {
  ASSERT_TRUE(start("trelvan", "..\\Other\\game.mak")) << error;
  EXPECT_EQ(commandLine.argument[1], "..\\Other\\game.mak");
  ASSERT_TRUE(start("trelvan", std::string(259, 'a'))) << error;
  EXPECT_EQ(commandLine.argument[1].length(), 259u);
}

TEST_F(StartDos, FailsWithAClearMessage) {
  struct Case {
    std::string argument;
    const char* expected;
  };
  const Case cases[] = {
      {"/etc/passwd", "/etc/passwd is on no drive"},
      {root.pathOf("Long Name/x.mak"), "\"Long Name\""},
      {std::string(260, 'a'), "longer than a DOS path can be"},
      {"/" + std::string(300, 'a'), "on no drive"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(start("trelvan", c.argument)) << c.argument;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // Looks at the message left by the last case of the loop, which must also name the variable that
  // sets the drives.
  EXPECT_NE(error.find("TRELVAN_DRIVES"), std::string::npos) << error;

  // C: is still the temporary directory here, so the host root lies outside it.
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_FALSE(start("trelvan"));
  EXPECT_NE(error.find("the current directory / has no DOS path"), std::string::npos) << error;
  EXPECT_NE(error.find("TRELVAN_DRIVES"), std::string::npos) << error;

  setenv("TRELVAN_DRIVES", "C:/x", 1);
  EXPECT_FALSE(start("trelvan"));
  // A search with rfind from position 0 can match only at the start, so this checks the message's
  // prefix.
  EXPECT_EQ(error.rfind("TRELVAN_DRIVES: ", 0), 0u) << error;
}

}  // namespace
