/*
 * Runs the directory scan on real temporary directories mounted as DOS drives and checks the rows
 * it leaves in fileListState. The scan has two passes: countDirectory works out how many rows are
 * needed, and buildFileList obtains the block and fills it within those counts. Most tests go
 * through refresh(), which sets the patterns and runs the whole scan; two call the passes
 * separately, to change the directory in between or to look at the counts alone.
 * expectConsistent() then checks that the rows and the counts still fit each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "browser/file_list.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

// Lets a test make the next row block impossible to obtain.
namespace {
bool refuseArrayBlocks = false;
}

// Replaces the nothrow array new of the whole test program, so it also serves allocations outside
// the file list. Passing the request on to the ordinary array new keeps the blocks fit for the
// usual delete[]. The catch is needed because an exception leaving a noexcept function would end
// the program.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (refuseArrayBlocks) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

using Names = std::vector<std::string>;

// Needs a built list: after a refused block fileCount can be above zero while fileRow() returns
// null.
Names fileNames() {
  Names names;
  for (int16_t i = 0; i < fileListState.currentDirectoryInfo.fileCount; ++i)
    names.push_back(fileRow(i)->name.c_str());
  return names;
}

Names directoryBoxNames() {
  Names names;
  for (int16_t i = 0; i < fileListState.currentDirectoryInfo.dirAndDriveCount; ++i) {
    names.push_back(directoryBoxRow(i)->name.c_str());
  }
  return names;
}

// One row for each letter from A: to last, so 'E' gives five rows, "[- A -]" to "[- E -]".
Names driveRows(char last) {
  Names names;
  for (char letter = 'A'; letter <= last; ++letter)
    names.push_back(std::string("[- ") + letter + " -]");
  return names;
}

Names concat(Names first, const Names& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Rows and counts agree: what every reader of the list relies on.
void expectConsistent() {
  const DirectoryInfo& info = fileListState.currentDirectoryInfo;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_NE(fileListState.fileList.rows, nullptr);
  EXPECT_EQ(info.totalCount, info.dirAndDriveCount + info.fileCount);
  EXPECT_GE(info.dirAndDriveCount, info.driveCount);
  // One past the last row has to give null, or a reader would run from one part of the list into
  // another.
  EXPECT_EQ(fileRow(info.fileCount), nullptr);
  EXPECT_EQ(directoryBoxRow(info.dirAndDriveCount), nullptr);
  EXPECT_EQ(fileRow(-1), nullptr);
  // Directories come first and drives after them: with 8 rows and 5 drives, rows 0 to 2 are
  // directories. A size of -1 marks a drive.
  int16_t directories = static_cast<int16_t>(info.dirAndDriveCount - info.driveCount);
  for (int16_t i = 0; i < info.dirAndDriveCount; ++i) {
    const FileEntry* row = directoryBoxRow(i);
    ASSERT_NE(row, nullptr);
    if (i < directories) {
      EXPECT_NE(row->size, -1) << row->name.c_str();
    } else {
      EXPECT_EQ(row->size, -1) << row->name.c_str();
    }
  }
}

class DirectoryScanTest : public FreshStateTest {
 protected:
  void TearDown() override {
    // Done here so that a test that stops early cannot leave allocations refused for the tests
    // after it.
    refuseArrayBlocks = false;
    FreshStateTest::TearDown();
  }

  // Mounts the temporary directory as C: (and more drives when given), current in relative.
  void mount(const std::string& relative, const std::string& moreDrives = "") {
    // moreDrives is appended as it stands, so it brings its own separator, as in ";G=" and a path.
    std::string map = "C=" + dir_.path() + moreDrives;
    std::string error;
    ASSERT_TRUE(dos::mountDrives(map.c_str(), dir_.pathOf(relative).c_str(),
                                 dir_.pathOf("TRELVAN").c_str(), error))
        << error;
  }

  int16_t refresh(const char* patterns) {
    // refreshFileList() takes no patterns; it reads them from fileSpec.
    fileListState.fileSpec.assign(patterns);
    return refreshFileList();
  }

  TempDir dir_;
};

TEST_F(DirectoryScanTest, ASubDirectoryListsDotDotDirectoriesDrivesThenSortedFiles) {
  for (const char* name : {"MAIN.C", "UTIL.ASM", "A.C", "GAME.CPP", "PAD.LIB", "GAME.H", "NOTES"}) {
    dir_.write(std::string("PROJ/") + name, "12345");
  }
  dir_.makeDirectory("PROJ/SRC");
  dir_.makeDirectory("PROJ/LIBS");
  dir_.makeDirectory("PROJ/.HIDDEN");  // a hidden directory is not returned by the search
  dir_.write("PROJ/collision.c", "");  // no DOS names: not listed, but counted
  dir_.makeDirectory("PROJ/Long Directory");
  mount("PROJ");

  ASSERT_EQ(refresh(kDefaultFileSpec), 0);
  EXPECT_EQ(fileListState.fileSpec, kDefaultFileSpec);  // split, but left as it was
  expectConsistent();
  const DirectoryInfo& info = fileListState.currentDirectoryInfo;
  EXPECT_EQ(info.currentDirectory, "C:\\PROJ");
  EXPECT_EQ(info.currentDrive, 3);
  EXPECT_EQ(info.driveCount, 5);
  EXPECT_EQ(info.fileCount, 5);
  // The three are "..", LIBS and SRC.
  EXPECT_EQ(info.dirAndDriveCount, 3 + 5);
  EXPECT_EQ(info.totalCount, 13);
  EXPECT_EQ(info.nonDosNames, 2);

  // Ordered by extension first, which puts UTIL.ASM before A.C. GAME.H and NOTES match no piece of
  // the default patterns.
  EXPECT_EQ(fileNames(), (Names{"UTIL.ASM", "A.C", "MAIN.C", "GAME.CPP", "PAD.LIB"}));
  EXPECT_EQ(fileRow(0)->size, 5);
  Names box = directoryBoxNames();
  EXPECT_EQ(box.front(), "..");
  std::sort(box.begin() + 1, box.begin() + 3);  // sub-directories keep the order of the search
  EXPECT_EQ(box, concat({"..", "LIBS", "SRC"}, driveRows('E')));
  EXPECT_EQ(directoryBoxRow(1)->size, 0);
}

TEST_F(DirectoryScanTest, ARootHasNoDotEntriesAndDrivesFollowTheMap) {
  dir_.makeDirectory("SRC");
  dir_.write("MAIN.C", "");
  dir_.makeDirectory("OTHER");
  mount("", ";G=" + dir_.pathOf("OTHER"));

  ASSERT_EQ(refresh(kDefaultFileSpec), 0);
  expectConsistent();
  EXPECT_EQ(fileListState.currentDirectoryInfo.currentDirectory, "C:\\");
  EXPECT_EQ(fileListState.currentDirectoryInfo.driveCount, 7);  // up to G:, present or not
  Names box = directoryBoxNames();
  std::sort(box.begin(), box.begin() + 2);
  EXPECT_EQ(box, concat({"OTHER", "SRC"}, driveRows('G')));
  EXPECT_EQ(fileNames(), (Names{"MAIN.C"}));
}

TEST_F(DirectoryScanTest, EachPieceOfTheSpecFindsFilesOnItsOwn) {
  for (const char* name : {"MAIN.C", "UTIL.ASM", "MAKEFILE", "GAME.H", "PAD.LIB"}) {
    dir_.write(name, "");
  }
  dir_.makeDirectory("SRC");
  dir_.write("SRC/OTHER.C", "");
  mount("");
  struct Case {
    const char* patterns;
    Names files;
  };
  // A file is listed once for each piece that finds it, so "*.c;*.*" gives MAIN.C twice.
  const Case cases[] = {
      {"*.c;*.*", {"MAKEFILE", "UTIL.ASM", "MAIN.C", "MAIN.C", "GAME.H", "PAD.LIB"}},
      {"*.C", {"MAIN.C"}},
      {"*.h;*.c", {"MAIN.C", "GAME.H"}},
      {"MAIN.C;MAIN.C", {"MAIN.C", "MAIN.C"}},
      {"", {}},
      {";", {}},
      {";;*.asm;", {"UTIL.ASM"}},
      {"*.cpp;NONE.*", {}},
      // A drive or directory part would list another directory's files under bare names.
      {"SRC\\*.C;*.h", {"GAME.H"}},
      {"..\\*.C", {}},
      {"C:*.*", {}},
      {"C:\\*.*", {}},
      {"SRC/*.*;*.asm", {"UTIL.ASM"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(refresh(c.patterns), 0) << c.patterns;
    EXPECT_EQ(fileListState.fileSpec, c.patterns);
    EXPECT_EQ(fileNames(), c.files) << c.patterns;
    // The Directory Box is the same whatever the files.
    EXPECT_EQ(directoryBoxNames(), concat({"SRC"}, driveRows('E'))) << c.patterns;
    expectConsistent();
  }
}

TEST_F(DirectoryScanTest, WithoutABlockNoRowCanBeReached) {
  dir_.write("MAIN.C", "");
  mount("");
  refuseArrayBlocks = true;
  EXPECT_EQ(refresh(kDefaultFileSpec), 1);
  refuseArrayBlocks = false;
  EXPECT_EQ(fileListState.fileList.rows, nullptr);
  EXPECT_EQ(fileListState.currentDirectoryInfo.fileCount, 1);  // the new counts are kept
  // fileCount is 1 here, so the row functions cannot go by the counts alone; they have to notice
  // that there is no block.
  EXPECT_EQ(fileRow(0), nullptr);
  EXPECT_EQ(directoryBoxRow(0), nullptr);

  EXPECT_EQ(refresh(kDefaultFileSpec), 0);  // the next refresh builds again
  EXPECT_EQ(fileNames(), (Names{"MAIN.C"}));
}

TEST_F(DirectoryScanTest, TheBuildKeepsToTheCountsWhenTheDirectoryChanges) {
  dir_.write("B.C", "");
  dir_.write("D.C", "");
  dir_.makeDirectory("ONE");
  mount("");

  // More entries appear between the passes: the block is not overrun, the extra are left out.
  DirectoryInfo counted = countDirectory("*.c");
  // These come after the count, so buildFileList() finds four files and two directories with room
  // for two and one.
  dir_.write("A.C", "");
  dir_.write("C.C", "");
  dir_.makeDirectory("TWO");
  ASSERT_EQ(buildFileList("*.c", counted), 0);
  expectConsistent();
  // Only the numbers are checked, because which entries got the rows depends on the order of the
  // search.
  EXPECT_EQ(fileListState.currentDirectoryInfo.fileCount, 2);
  EXPECT_EQ(fileListState.currentDirectoryInfo.totalCount, counted.totalCount);
  EXPECT_EQ(directoryBoxNames().size(), 1u + 5u);

  // Fewer: the counts come down to the rows that were built, drives right after the directories.
  counted = countDirectory("*.c");
  ASSERT_EQ(counted.fileCount, 4);
  std::remove(dir_.pathOf("A.C").c_str());
  std::remove(dir_.pathOf("B.C").c_str());
  std::remove(dir_.pathOf("ONE").c_str());
  ASSERT_EQ(buildFileList("*.c", counted), 0);
  expectConsistent();
  EXPECT_EQ(fileNames(), (Names{"C.C", "D.C"}));
  EXPECT_EQ(directoryBoxNames(), concat({"TWO"}, driveRows('E')));
  EXPECT_EQ(fileListState.currentDirectoryInfo.totalCount, 1 + 5 + 2);
}

TEST_F(DirectoryScanTest, CountsBeyondSixteenBitsAreCutAtTheLimit) {
  for (int i = 0; i < 400; ++i) dir_.write("F" + std::to_string(i) + ".C", "");
  dir_.makeDirectory("SUB");
  mount("");
  // 100 pieces that each find all 400 files: 40,000 file rows do not fit a 16-bit count.
  std::string patterns = "*.c";
  // Starts at 1 because the string already holds the first piece.
  for (int i = 1; i < 100; ++i) patterns += ";*.c";

  DirectoryInfo counted = countDirectory(patterns.c_str());
  EXPECT_EQ(counted.totalCount, INT16_MAX);
  EXPECT_EQ(counted.dirAndDriveCount, 1 + 5);
  // The directory and drive rows are kept in full and the files take the cut: 32767 - 6 = 32761.
  EXPECT_EQ(counted.fileCount, INT16_MAX - 6);
  ASSERT_EQ(buildFileList(patterns.c_str(), counted), 0);
  expectConsistent();
  EXPECT_EQ(fileListState.currentDirectoryInfo.fileCount, INT16_MAX - 6);
  // The first 81 pieces already give 32,400 rows, so every file is among those kept. F0.C sorts
  // first because '.' comes before the digits.
  EXPECT_EQ(std::string(fileRow(0)->name.c_str()), "F0.C");
}

}  // namespace
