#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "generate/batch_file.h"
#include "generate/makefile_writer.h"
#include "save_fixture.h"
#include "support/child_process.h"

namespace {

constexpr int kErrorTone = 300;  // hertz

class SaveFailureTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    copyDemoProject();
    settings.projectname.assign("demo");
    setProgramList({"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"});
  }

  std::vector<std::string> fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(project.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs a save that must fail, with one key for the error window, and checks what the user
  // sees: the window naming the file and the reason, the error tone, then the screen restored.
  // Returns a failure message, or "" when all of it held (a child process reports through it).
  std::string failedSave(int (*save)(), const std::string& file, const std::string& reason) {
    ScreenCells before = screen();
    pressKeys(" ");
    if (save() == 0) return "the save reported success";
    if (keysLeft() != 0) return "the error window took no key";
    if (screensAtKeys().size() != 1) return "not one wait for a key";
    const ScreenCells& shown = screensAtKeys()[0];
    if (rowText(shown, 23).find("<SAVE FAILED>") == std::string::npos) return "no window";
    std::string named = rowText(shown, 24);
    if (named.find("Could not write " + file + " ") == std::string::npos) return "row 24: " + named;
    if (rowText(shown, 25).find(reason) == std::string::npos)
      return "row 25: " + rowText(shown, 25);
    if (rowText(shown, 23).find("PROCESS PROGRAM LIST") != std::string::npos) {
      return "the progress window is still open";
    }
    if (tonesHeard() != std::vector<int>{kErrorTone}) return "not the one error tone";
    if (screen() != before) return "the screen was not restored";
    return "";
  }
};

}  // namespace

TEST_F(SaveFailureTest, UnwritableDirectoryKeepsTheOldMakefile) {
  write("makefile", "old makefile\r\n");
  std::vector<std::string> before = fileNames();
  chmod(project.pathOf("makefile").c_str(), 0666);
  chmod(project.path().c_str(), 0555);
  int status = runAsUnprivilegedUser([this] {
    std::string problem = failedSave(processProgramList, "makefile", "Permission denied");
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    return problem.empty() ? 0 : 1;
  });
  chmod(project.path().c_str(), 0700);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read("makefile"), "old makefile\r\n");
  EXPECT_EQ(fileNames(), before);  // no linker file, no temporary left behind
}

TEST_F(SaveFailureTest, ReadOnlyMakefileIsNotReplaced) {
  write("makefile", "old makefile\r\n");
  chmod(project.pathOf("makefile").c_str(), 0444);
  chmod(project.path().c_str(), 0777);
  int status = runAsUnprivilegedUser([this] {
    std::string problem = failedSave(processProgramList, "makefile", "read-only");
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    return problem.empty() ? 0 : 1;
  });
  chmod(project.path().c_str(), 0700);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read("makefile"), "old makefile\r\n");
  EXPECT_FALSE(project.exists("demo.lnk"));
}

TEST_F(SaveFailureTest, FullDiskKeepsTheOldFilesAndStopsTheSave) {
  write("makefile", "old makefile\r\n");
  std::vector<std::string> before = fileNames();
  int status = runWithFileSizeLimit(500, [this] {  // the makefile needs 911 bytes
    std::string problem = failedSave(processProgramList, "makefile", "too large");
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    return problem.empty() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read("makefile"), "old makefile\r\n");
  EXPECT_EQ(fileNames(), before);
}

TEST_F(SaveFailureTest, LinkerFileThatCannotBeWrittenIsReported) {
  settings.projectname.assign("NODIR\\demo");  // its linker file would go into a missing directory
  EXPECT_EQ(failedSave(processProgramList, "NODIR\\demo.lnk", "not found"), "");
  // The makefile was written before the linker file failed.
  EXPECT_NE(read("makefile").find("\r\nPROJ   = NODIR\\demo\r\n"), std::string::npos);
}

TEST_F(SaveFailureTest, EmptyMakefileNameIsReported) {
  settings.makefilename.assign("");
  EXPECT_EQ(failedSave(processProgramList, "(no name)", ""), "");
  EXPECT_FALSE(project.exists("demo.lnk"));
}

TEST_F(SaveFailureTest, BatchFileThatCannotBeCreatedIsReported) {
  settings.batchfilename.assign("NODIR\\DEMO.BAT");
  EXPECT_EQ(failedSave(writeBatchFile, "NODIR\\DEMO.BAT", "not found"), "");
}
