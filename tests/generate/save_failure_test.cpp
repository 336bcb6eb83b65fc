#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "generate/save_build_files.h"
#include "platform/dos.h"
#include "support/child_process.h"
#include "support/save_fixture.h"
#include "support/save_here.h"

namespace {

using Names = std::vector<std::string>;

const char kOldMakefile[] = "old makefile: PROJ   = demo\r\n";
const char kOldLinkerFile[] = "old linker file\r\n";
const char kOldBatchFile[] = "old batch file\r\n";

class SaveFailureTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    copyDemoProject();
    settings.projectname.assign("demo");
    settings.batchfilename.assign("demo.bat");
    setProgramList({"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"});
    write("makefile", kOldMakefile);
    write("demo.lnk", kOldLinkerFile);
    write("demo.bat", kOldBatchFile);
  }

  Names fileNames() const {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(project.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The three old files as they were, and nothing else new in the directory: no temporary.
  void expectNothingReplaced(const Names& before) {
    EXPECT_EQ(read("makefile"), kOldMakefile);
    EXPECT_EQ(read("demo.lnk"), kOldLinkerFile);
    EXPECT_EQ(read("demo.bat"), kOldBatchFile);
    EXPECT_EQ(fileNames(), before);
  }
};

// "" when the save failed at the file, with the DOS error and for the reason expected, else what
// went wrong (a child process reports through it).
std::string failureOf(const SaveResult& result, const std::string& file, int error,
                      const std::string& reason) {
  if (result.outcome != CannotWrite) return "outcome " + std::to_string(result.outcome);
  if (result.error != error) return "DOS error " + std::to_string(result.error);
  if (file != result.failedName.c_str())
    return std::string("failed at ") + result.failedName.c_str();
  if (std::string(result.reason.c_str()).find(reason) == std::string::npos) {
    return std::string("reason ") + result.reason.c_str();
  }
  return "";
}

int reportedFailure(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
  return problem.empty() ? 0 : 1;
}

}  // namespace

TEST_F(SaveFailureTest, AFileThatCannotBeWrittenLeavesEveryOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* failedFile;
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {"the batch file in a missing directory",
       [] { settings.batchfilename.assign("NODIR\\DEMO.BAT"); }, "NODIR\\DEMO.BAT",
       dos::kPathNotFound, "not found"},
      {"an empty makefile name", [] { settings.makefilename.assign(""); }, "", dos::kPathNotFound,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Names before = fileNames();
    c.prepare();
    EXPECT_EQ(failureOf(saveHere(), c.failedFile, c.error, c.reason), "");
    expectNothingReplaced(before);
  }
}

// The linker file is named after the project: a name with a drive or a directory would put it
// anywhere. Such a name is refused before anything is scanned, asked or written.
TEST_F(SaveFailureTest, AProjectNameThatIsNoDosNameIsRefusedBeforeTheScan) {
  const std::string outside = project.path() + "/OUT";
  const std::string absolute = "\\" + project.path().substr(1) + "\\OUT\\KEEP";
  std::filesystem::create_directory(outside);
  write("OUT/KEEP.lnk", "kept\r\n");
  write("MAIN.C", "#include \"missing.h\"\r\n");
  const std::pair<std::string, const char*> cases[] = {
      {"..\\..\\PWNED", "it has a directory"},
      {"OUT\\KEEP", "it has a directory"},
      {absolute, "it has a directory"},
      {"OUT/KEEP", "it has a directory"},
      {"C:KEEP", "it has a drive"},
      {"demo.x", "it has an extension"},
      {"SPACE SHOOTER", "it holds a blank"},
      {"LONGNAME9", "longer than 8"},
      {"demo ", "it holds a blank"},
  };
  int asked = 0;
  TestSaveStatus status;
  status.answerMissing = [&](const MissingInclude&) { return ++asked > 0; };
  for (const auto& [name, fault] : cases) {
    SCOPED_TRACE(name);
    Names before = fileNames();
    asked = 0;
    settings.projectname.assign(name.c_str());
    SaveResult result = saveHere(status);
    EXPECT_EQ(result.outcome, BadProjectName);
    EXPECT_EQ(result.failedName.c_str(), name);
    EXPECT_NE(std::string(result.reason.c_str()).find(fault), std::string::npos)
        << result.reason.c_str();
    EXPECT_EQ(asked, 0);
    expectNothingReplaced(before);
    EXPECT_EQ(read("OUT/KEEP.lnk"), "kept\r\n");
  }
}

// A build file that is not a regular file is named and kept, not replaced by one; a symbolic
// link is written through only to a file inside the start directory. Either is found before the
// scan.
TEST_F(SaveFailureTest, ALinkOutsideOrAnEntryThatIsNoFileIsRefusedBeforeTheScan) {
  TempDir elsewhere;
  elsewhere.write("victim", "victim\r\n");
  const std::string victim = elsewhere.pathOf("victim");
  write("MAIN.C", "#include \"missing.h\"\r\n");
  std::filesystem::create_directory(project.pathOf("SUB"));
  mkfifo(project.pathOf("SUB/pipe").c_str(), 0644);
  struct Case {
    const char* file;
    std::function<void(const std::string& path)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"makefile", [&](const std::string& path) { symlink(victim.c_str(), path.c_str()); },
       "A symbolic link to " + victim + ", outside the current directory"},
      {"demo.lnk", [&](const std::string& path) { symlink("../trOTHER/x", path.c_str()); },
       "A symbolic link to ../trOTHER/x, which does not exist"},
      {"makefile", [](const std::string& path) { mkfifo(path.c_str(), 0644); },
       "It is a FIFO, not a regular file"},
      {"demo.bat", [&](const std::string& path) { symlink("SUB/pipe", path.c_str()); },
       "A symbolic link to " + project.pathOf("SUB/pipe") + ", a FIFO"},
  };
  int asked = 0;
  TestSaveStatus status;
  status.answerMissing = [&](const MissingInclude&) { return ++asked > 0; };
  const Names before = fileNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string path = project.pathOf(c.file);
    const std::string kept = read(c.file);
    std::filesystem::remove(path);
    c.make(path);
    asked = 0;
    SaveResult result = saveHere(status);
    EXPECT_EQ(result.outcome, CannotWrite);
    EXPECT_STREQ(result.failedName.c_str(), c.file);
    EXPECT_STREQ(result.reason.c_str(), c.reason.c_str());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    std::filesystem::remove(path);
    write(c.file, kept);
    expectNothingReplaced(before);
  }
  EXPECT_EQ(elsewhere.read("victim"), "victim\r\n");
}

TEST_F(SaveFailureTest, ALinkToAFileInsideTheStartDirectoryIsWrittenThrough) {
  write("SUB/real.lnk", kOldLinkerFile);
  std::filesystem::remove(project.pathOf("demo.lnk"));
  std::filesystem::create_symlink("SUB/real.lnk", project.pathOf("demo.lnk"));
  ASSERT_EQ(saveHereStatus(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(project.pathOf("demo.lnk")));
  EXPECT_NE(read("SUB/real.lnk").find("regs    pc=__SN_ENTRY_POINT"), std::string::npos);
  EXPECT_EQ(project.names("SUB"), Names{"real.lnk"});
}

TEST_F(SaveFailureTest, AReadOnlyFileOfTheSetIsNotReplacedAndNeitherAreTheOthers) {
  for (const char* readOnly : {"makefile", "demo.lnk", "demo.bat"}) {
    SCOPED_TRACE(readOnly);
    Names before = fileNames();
    for (const char* name : {"makefile", "demo.lnk", "demo.bat"}) {
      chmod(project.pathOf(name).c_str(), name == readOnly ? 0444 : 0666);
    }
    chmod(project.path().c_str(), 0777);
    int status = runAsUnprivilegedUser([&] {
      return reportedFailure(failureOf(saveHere(), readOnly, dos::kAccessDenied, "read-only"));
    });
    chmod(project.path().c_str(), 0700);
    EXPECT_EQ(status, 0);
    expectNothingReplaced(before);
  }
}

TEST_F(SaveFailureTest, AnUnwritableDirectoryKeepsTheOldFiles) {
  Names before = fileNames();
  for (const char* name : {"makefile", "demo.lnk", "demo.bat"}) {
    chmod(project.pathOf(name).c_str(), 0666);
  }
  chmod(project.path().c_str(), 0555);
  int status = runAsUnprivilegedUser([&] {
    return reportedFailure(
        failureOf(saveHere(), "makefile", dos::kAccessDenied, "Permission denied"));
  });
  chmod(project.path().c_str(), 0700);
  EXPECT_EQ(status, 0);
  expectNothingReplaced(before);
}

TEST_F(SaveFailureTest, AFullDiskAtAnyFileKeepsTheOldFiles) {
  // Without banner lines the makefile needs 892 bytes, the linker file 976.
  const std::pair<std::size_t, const char*> cases[] = {{500, "makefile"}, {950, "demo.lnk"}};
  for (const auto& [limit, file] : cases) {
    SCOPED_TRACE(file);
    Names before = fileNames();
    // Copied into the capture: C++17 cannot capture a structured binding itself.
    int status = runWithFileSizeLimit(limit, [&, file = file] {
      return reportedFailure(failureOf(saveHere(), file, dos::kDiskFull, "too large"));
    });
    EXPECT_EQ(status, 0);
    expectNothingReplaced(before);
  }
}

TEST_F(SaveFailureTest, ASavedSetKeepsThePermissionsOfTheFilesItReplaced) {
  chmod(project.pathOf("makefile").c_str(), 0640);
  chmod(project.pathOf("demo.bat").c_str(), 0755);
  ASSERT_EQ(saveHereStatus(), 0);
  EXPECT_EQ(std::filesystem::status(project.pathOf("makefile")).permissions(),
            static_cast<std::filesystem::perms>(0640));
  EXPECT_EQ(std::filesystem::status(project.pathOf("demo.bat")).permissions(),
            static_cast<std::filesystem::perms>(0755));
  EXPECT_NE(read("makefile").find("\r\nPROJ   = demo\r\n"), std::string::npos);
  EXPECT_EQ(fileNames(),
            (Names{"EXTRA.OBJ", "GFX.CPP", "MAIN.C", "MYLIB.LIB", "SOUND.ASM", "demo.bat",
                   "demo.lnk", "gfx.h", "main.h", "makefile", "sound.inc", "types.h"}));
}

TEST_F(SaveFailureTest, ADirectoryRenamedDuringTheSaveKeepsItsOldFilesAndNoTemporary) {
  write("MAIN.C", "#include \"missing.h\"\r\n");
  Names before = fileNames();
  std::string movedFrom = project.path();
  TestSaveStatus status;
  // Another program renames the project directory while the save asks about a missing include.
  status.answerMissing = [&movedFrom](const MissingInclude&) {
    std::filesystem::rename(movedFrom, movedFrom + ".moved");
    return true;
  };
  SaveResult result = saveHere(status);
  std::filesystem::rename(movedFrom + ".moved", movedFrom);
  EXPECT_EQ(failureOf(result, "demo.lnk", dos::kPathNotFound, "No such file"), "");
  expectNothingReplaced(before);
}

namespace {

// Once every file of the set is written, and before any is put in place, the targets named
// become directories, which no file can replace.
class BlockingStatus : public TestSaveStatus {
 public:
  BlockingStatus(const TempDir& project, Names blocked)
      : project_(project), blocked_(std::move(blocked)) {}
  void stepFinished(SaveStep step) override {
    TestSaveStatus::stepFinished(step);
    if (step != WritingBatchFile) return;
    for (const std::string& name : blocked_) {
      std::filesystem::remove(project_.pathOf(name));
      std::filesystem::create_directories(project_.pathOf(name + "/kept"));
    }
  }

 private:
  const TempDir& project_;
  Names blocked_;
};

}  // namespace

// The makefile is what the next start reads back, so it is put in place after every other file
// of the set: a save that ends midway leaves the old makefile with the old set. With the makefile
// and one other target blocked, the save fails at the other one, the first of the two it tries.
TEST_F(SaveFailureTest, TheMakefileIsPutInPlaceLast) {
  const std::pair<const char*, const char*> cases[] = {{"demo.lnk", "demo.bat"},
                                                       {"demo.bat", "demo.lnk"}};
  for (const auto& [blocked, untouched] : cases) {
    SCOPED_TRACE(blocked);
    SetUp();
    BlockingStatus status(project, {"makefile", blocked});
    SaveResult result = saveHere(status);
    EXPECT_EQ(result.outcome, CannotWrite);
    EXPECT_EQ(std::string(result.failedName.c_str()), blocked);
    EXPECT_EQ(read(untouched),
              untouched == std::string("demo.lnk") ? kOldLinkerFile : kOldBatchFile);
    for (const char* name : {"makefile", blocked})
      std::filesystem::remove_all(project.pathOf(name));
  }
}
