
/*
 * Exercises adding, finding, removing and moving Program List entries, and the effect of each on
 * the cursor and scroll position. The list lives in several globals that must agree: the entry
 * array, the total and per-kind counts in the settings, and the item count of the panel.
 * expectInvariants recomputes these from the entries and is called after the operations. The
 * second fixture adds a real directory scan, so that files can enter the list from the File List's
 * cursor.
 */
#include "project/program_list_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "config/file_kinds.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

// Reads just the first programcount slots; what lies behind them is the business of
// expectInvariants.
std::vector<std::string> entries() {
  std::vector<std::string> names;
  for (int16_t i = 0; i < settings.programcount; ++i)
    names.push_back(programList.entries[i].c_str());
  return names;
}

// What must hold after every list operation.
void expectInvariants() {
  // A failed ASSERT leaves this function at once, so a count out of range never reaches the loops
  // that index the array with it. The calling test goes on.
  ASSERT_GE(settings.programcount, 0);
  ASSERT_LE(settings.programcount, kProgramListSize);
  // Recounted from the names themselves. The kind serves directly as an index, so a seventh kind
  // would need a larger array here and a higher limit in the loop below.
  int16_t perKind[6] = {};
  for (int16_t i = 0; i < settings.programcount; ++i)
    ++perKind[fileKindOf(programList.entries[i].c_str())];
  for (int kind = 0; kind < 6; ++kind)
    EXPECT_EQ(settings.kindcount[kind], perKind[kind]) << "kind " << kind;
  EXPECT_EQ(listPanelState.programList.itemCount, settings.programcount);
  for (int16_t i = settings.programcount; i < kProgramListSize; ++i) {
    EXPECT_TRUE(programList.entries[i].empty()) << "entry " << i << " past the count";
  }
}

class ProgramListTest : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    startPlace.startDirectory.assign("C:\\PROJ");
    fileListState.currentDirectoryInfo.currentDirectory.assign("C:\\PROJ");
    // Must come before the cursor and top are set: clearing puts the cursor on -1 and leaves top
    // as it was.
    clearList();
    listPanelState.programList.column = 20;
    listPanelState.programList.row = 10;
    listPanelState.programList.visibleRows = 26;
    listPanelState.programList.cursor = 0;
    listPanelState.programList.top = 0;
  }

  static void fill(const std::vector<std::string>& names) {
    // Goes through appendEntry rather than writing the array, so the counts follow. The current
    // directory at this moment decides whether the names enter bare or with a path.
    for (const std::string& name : names) appendEntry(name.c_str());
  }
};

TEST_F(ProgramListTest, AppendFindAndRemoveKeepTheCounters) {
  fill({"MAIN.C", "UTIL.ASM", "PAD.LIB", "GAME.CPP", "START.OBJ", "GAME.H"});
  EXPECT_EQ(entries(), (std::vector<std::string>{"MAIN.C", "UTIL.ASM", "PAD.LIB", "GAME.CPP",
                                                 "START.OBJ", "GAME.H"}));
  expectInvariants();
  // GAME.H is the one: a header has no kind of its own, yet it still takes a place in the list and
  // in the total.
  EXPECT_EQ(settings.kindcount[KindUnknown], 1);
  EXPECT_EQ(findEntry("PAD.LIB"), 2);
  EXPECT_EQ(findEntry("pad.lib"), -1);  // names are compared exactly

  removeEntry("UTIL.ASM");
  EXPECT_EQ(entries(),
            (std::vector<std::string>{"MAIN.C", "PAD.LIB", "GAME.CPP", "START.OBJ", "GAME.H"}));
  expectInvariants();

  // Removing a name that is not listed must leave the counts alone, not lower them.
  removeEntry("ABSENT.C");
  EXPECT_EQ(settings.programcount, 5);
  expectInvariants();
}

TEST_F(ProgramListTest, FilesOfAnotherDirectoryEnterUnderTheirFullPath) {
  // The directory has a dot in its name while README has none, so a kind taken from the wrong part
  // of the path would be noticed.
  fileListState.currentDirectoryInfo.currentDirectory.assign("C:\\PROJ\\SRC.V2");
  fill({"MAIN.C", "README"});
  EXPECT_EQ(entries(),
            (std::vector<std::string>{"C:\\PROJ\\SRC.V2\\MAIN.C", "C:\\PROJ\\SRC.V2\\README"}));
  expectInvariants();
  EXPECT_EQ(settings.kindcount[KindC], 1);
  EXPECT_EQ(settings.kindcount[KindUnknown], 1);

  // A path too long for an entry is not added at all.
  fileListState.currentDirectoryInfo.currentDirectory.assign(
      ("C:\\" + std::string(125, 'X')).c_str());
  // The directory alone is 3 + 125 = 128 characters, more than the 126 that an entry can hold.
  appendEntry("MAIN.C");
  EXPECT_EQ(settings.programcount, 2);
  expectInvariants();
}

TEST_F(ProgramListTest, ALaterEqualEntryIsFoundAndRemovedFirst) {
  fill({"A.C", "B.C", "A.C", "C.C"});
  // A.C stands at 0 and 2, and the search reports the later one. Removal takes that same entry, so
  // the first A.C keeps its place.
  EXPECT_EQ(findEntry("A.C"), 2);
  removeEntry("A.C");
  EXPECT_EQ(entries(), (std::vector<std::string>{"A.C", "B.C", "C.C"}));
  expectInvariants();
}

TEST_F(ProgramListTest, MovingToTheTopShiftsTheEntriesAboveDown) {
  fill({"A.C", "B.ASM", "C.LIB", "D.OBJ"});
  // The cursor chooses C.LIB. A.C and B.ASM each move down one place, and D.OBJ below the gap
  // stays where it is.
  listPanelState.programList.cursor = 2;
  bringToTop(ProgramListPanel);
  EXPECT_EQ(entries(), (std::vector<std::string>{"C.LIB", "A.C", "B.ASM", "D.OBJ"}));
  expectInvariants();

  moveToTop("D.OBJ");
  EXPECT_EQ(entries(), (std::vector<std::string>{"D.OBJ", "C.LIB", "A.C", "B.ASM"}));
  expectInvariants();

  moveToTop("ABSENT.C");  // nothing to move, nothing added
  EXPECT_EQ(settings.programcount, 4);

  insertAtTop("E.CPP");
  EXPECT_EQ(entries(), (std::vector<std::string>{"E.CPP", "D.OBJ", "C.LIB", "A.C", "B.ASM"}));
  expectInvariants();
}

// Where the Program List cursor is after a move to the top: a move takes no entry away.
TEST_F(ProgramListTest, AMoveToTheTopKeepsTheCursorOnAnEntry) {
  struct Case {
    const char* what;
    int count;
    int16_t cursor;
    int16_t top;
    int moved;  // by bringToTop from the Program List when it is the cursor's, else by name
    int16_t cursorAfter;
    int16_t topAfter;
  };
  // The cursor follows its entry to the top only when that entry was the last. From a middle row
  // it stays on the row, which then shows the entry that was above. With 30 entries and 26 rows,
  // top 4 shows entries 4 to 29, so going to entry 0 also needs top 0.
  const Case cases[] = {
      {"the only entry stays under the cursor", 1, 0, 0, 0, 0, 0},
      {"the last entry takes the cursor to the top", 5, 4, 0, 4, 0, 0},
      {"also from a scrolled list", 30, 29, 4, 29, 0, 0},
      {"a middle entry leaves the cursor on its row", 5, 2, 0, 2, 2, 0},
      {"another entry leaves the cursor on the last", 5, 4, 0, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearList();
    for (int i = 0; i < c.count; ++i) appendEntry(("F" + std::to_string(i) + ".C").c_str());
    listPanelState.programList.cursor = c.cursor;
    listPanelState.programList.top = c.top;
    // Copied into a string before the move, because the array slots shift and the name at this
    // index will be another one afterwards.
    std::string moved = programList.entries[c.moved].c_str();
    if (c.moved == c.cursor) {
      bringToTop(ProgramListPanel);
    } else {
      moveToTop(moved.c_str());
    }
    EXPECT_EQ(programList.entries[0].c_str(), moved);
    EXPECT_EQ(settings.programcount, c.count);
    EXPECT_EQ(listPanelState.programList.cursor, c.cursorAfter);
    EXPECT_EQ(listPanelState.programList.top, c.topAfter);
    expectInvariants();
  }
}

TEST_F(ProgramListTest, RemovalPullsBackACursorLeftPastTheLastEntry) {
  struct Case {
    int count;
    int16_t cursor;
    int16_t top;
    int removed;
    int16_t cursorAfter;
    int16_t topAfter;
  };
  // The cursor is pulled back only if its row no longer exists. In the scrolled case 29 entries
  // remain, so the cursor goes from 29 to 28 and top from 4 to 3, which keeps the 26 rows full: 3
  // + 26 = 29.
  const Case cases[] = {
      {3, 2, 0, 2, 1, 0},                           // the cursor's own entry, the last
      {3, 2, 0, 0, 1, 0},                           // another entry while the cursor is on the last
      {3, 0, 0, 2, 0, 0},                           // the cursor stays on a row that still exists
      {3, 1, 0, 0, 1, 0},     {1, 0, 0, 0, -1, 0},  // the only entry: no row is marked
      {30, 29, 4, 29, 28, 3},                       // a scrolled list scrolls back by one
      {30, 29, 4, 10, 28, 3},
  };
  for (const Case& c : cases) {
    clearList();
    for (int i = 0; i < c.count; ++i) appendEntry(("F" + std::to_string(i) + ".C").c_str());
    listPanelState.programList.cursor = c.cursor;
    listPanelState.programList.top = c.top;
    // The list was filled afresh in order, so the number in the name is also the index of the
    // entry.
    removeEntry(("F" + std::to_string(c.removed) + ".C").c_str());
    SCOPED_TRACE("count " + std::to_string(c.count) + " cursor " + std::to_string(c.cursor) +
                 " removed " + std::to_string(c.removed));
    EXPECT_EQ(settings.programcount, c.count - 1);
    EXPECT_EQ(listPanelState.programList.cursor, c.cursorAfter);
    EXPECT_EQ(listPanelState.programList.top, c.topAfter);
    expectInvariants();
  }
}

TEST_F(ProgramListTest, ClearingMarksNoRowUntilTheCursorMoves) {
  fill({"A.C", "B.C", "C.ASM"});
  listPanelState.programList.cursor = 1;
  listPanelState.programList.top = 1;
  clearList();
  EXPECT_EQ(settings.programcount, 0);
  EXPECT_EQ(listPanelState.programList.cursor, -1);
  EXPECT_EQ(listPanelState.programList.top, 1);  // kept
  for (const FixedText<127>& entry : programList.entries) {
    // The whole slot is checked, not just its first character: clearing has to zero the old text
    // behind the terminator as well.
    for (std::size_t i = 0; i < FixedText<127>::kSize; ++i) ASSERT_EQ(entry[i], '\0');
  }
  expectInvariants();

  // With the cursor on no row, a move to the top changes nothing; then a new entry.
  bringToTop(ProgramListPanel);
  EXPECT_EQ(settings.programcount, 0);
  appendEntry("D.C");
  // Top was still 1 from before the clearing, which would have hidden entry 0.
  EXPECT_EQ(listPanelState.programList.top, 0);  // the new entry is on a visible row
  bringToTop(ProgramListPanel);
  EXPECT_EQ(entries(), (std::vector<std::string>{"D.C"}));
  // Appending does not place the cursor. It is still on no row, so the bringToTop above had
  // nothing to move.
  EXPECT_EQ(listPanelState.programList.cursor, -1);
  expectInvariants();
}

TEST_F(ProgramListTest, AFullListRefusesEveryAddition) {
  for (int i = 0; i < kProgramListSize; ++i) appendEntry(("F" + std::to_string(i) + ".C").c_str());
  ASSERT_EQ(settings.programcount, kProgramListSize);
  expectInvariants();
  std::vector<std::string> before = entries();

  appendEntry("NEW.C");
  insertAtTop("NEW.C");
  // A valid row in the middle of the list, so the refusal comes from the list being full and not
  // from the cursor.
  listPanelState.programList.cursor = 100;
  bringToTop(ProgramListPanel);  // a move to the top is refused too
  EXPECT_EQ(entries(), before);
  expectInvariants();

  // One removal frees one slot, and the next append takes it at the end of the list.
  removeEntry("F249.C");
  appendEntry("NEW.C");
  EXPECT_EQ(settings.programcount, kProgramListSize);
  EXPECT_EQ(findEntry("NEW.C"), kProgramListSize - 1);
  expectInvariants();
}

// Alt+T from the File List, on a real directory scan.
class BringToTopFromFileListTest : public ProgramListTest {
 protected:
  void SetUp() override {
    ProgramListTest::SetUp();
    for (const char* name : {"A.C", "B.C", "C.ASM"}) dir_.write(name, "");
    dir_.write("SUB/D.C", "");
    std::string error;
    // The files are written before the mount and the scan, so that the scan finds them. The
    // temporary directory becomes drive C and also the current directory.
    ASSERT_TRUE(dos::mountDrives(("C=" + dir_.path()).c_str(), dir_.path().c_str(),
                                 dir_.pathOf("TRELVAN").c_str(), error))
        << error;
    fileListState.fileSpec.assign(kDefaultFileSpec);
    ASSERT_EQ(refreshFileList(), 0);  // C.ASM, A.C, B.C
    // Taking the start directory from the scan makes the two texts equal to the letter, which the
    // exact comparison needs for A.C to enter without a path.
    startPlace.startDirectory.assign(fileListState.currentDirectoryInfo.currentDirectory.c_str());
    listPanelState.fileList.itemCount = fileListState.currentDirectoryInfo.fileCount;
  }

  TempDir dir_;
};

TEST_F(BringToTopFromFileListTest, AFileEntersAtTheTopOrMovesThereButNeverTwice) {
  fill({"X.C", "Y.C"});
  listPanelState.fileList.cursor = 1;  // A.C
  bringToTop(FileListPanel);
  EXPECT_EQ(entries(), (std::vector<std::string>{"A.C", "X.C", "Y.C"}));
  expectInvariants();

  // C.ASM is new and goes in above A.C. Moving A.C afterwards puts it first again and leaves four
  // entries, not five.
  listPanelState.fileList.cursor = 0;  // C.ASM
  bringToTop(FileListPanel);
  listPanelState.fileList.cursor = 1;  // A.C again: moved, not added
  bringToTop(FileListPanel);
  EXPECT_EQ(entries(), (std::vector<std::string>{"A.C", "C.ASM", "X.C", "Y.C"}));
  expectInvariants();

  listPanelState.fileList.cursor = 3;  // past the last file: nothing is under the cursor
  bringToTop(FileListPanel);
  EXPECT_EQ(settings.programcount, 4);

  // The start directory stays behind, so a file picked here has to enter under its full path.
  ASSERT_EQ(dos::changeDirectory("SUB"), 0);
  ASSERT_EQ(refreshFileList(), 0);
  listPanelState.fileList.cursor = 0;
  bringToTop(FileListPanel);
  EXPECT_EQ(
      programList.entries[0],
      (std::string(fileListState.currentDirectoryInfo.currentDirectory.c_str()) + "\\D.C").c_str());
  expectInvariants();
}

TEST_F(BringToTopFromFileListTest, AFullListTakesNoFileFromTheFileList) {
  for (int i = 0; i < kProgramListSize; ++i) appendEntry(("F" + std::to_string(i) + ".C").c_str());
  listPanelState.fileList.cursor = 1;
  bringToTop(FileListPanel);
  // The list is full and A.C is not in it, so bringing it to the top would mean adding it. That is
  // refused, and no old entry is pushed out.
  EXPECT_EQ(findEntry("A.C"), -1);
  EXPECT_EQ(programList.entries[0], "F0.C");
  expectInvariants();
}

}  // namespace
