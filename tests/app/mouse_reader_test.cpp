// The mouse on the main screen: clicks and the wheel as the emulated PC's driver reports them,
// played from the headless display's script.

#include "app/mouse_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "browser/file_list.h"
#include "browser/list_panels.h"
#include "config/settings.h"
#include "project/program_list_operations.h"
#include "support/screen_text.h"

namespace {

class MouseReaderTest : public AppTest {
 protected:
  void click(int column, int row) { display.queueClick(column, row); }
  void writeFiles(int count) {
    for (int i = 0; i < count; ++i) dir_.write("F" + std::to_string(100 + i) + ".C", "");
  }
};

// File List rows from row 10, column 2; the Program List's from (20, 10); the Directory Box's
// from (20, 40).
TEST_F(MouseReaderTest, AClickOnARowFocusesItsPanelAndPutsTheCursorThere) {
  for (const char* name : {"A.C", "B.C", "C.C"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  click(5, 12);
  thenCheck([&] {
    EXPECT_EQ(listPanelState.focus, FileListPanel);
    EXPECT_EQ(listPanelState.fileList.cursor, 2);
  });
  click(22, 41);  // the Directory Box's second row: a drive
  thenCheck([&] {
    EXPECT_EQ(listPanelState.focus, DirectoryBoxPanel);
    EXPECT_EQ(listPanelState.directoryBox.cursor, 1);
    EXPECT_EQ(listPanelState.fileList.cursor, 2) << "the other panel keeps its cursor";
  });
  click(25, 20);  // the empty Program List: below its last item
  run();
  EXPECT_EQ(listPanelState.focus, ProgramListPanel);
  EXPECT_EQ(listPanelState.programList.cursor, 0);
  EXPECT_EQ(settings.programcount, 0) << "nothing was chosen";
}

TEST_F(MouseReaderTest, ASecondClickOnTheSameRowSoonAfterIsEnter) {
  const struct {
    const char* what;
    int pauseMs;
    int secondRow;
    int added;
  } cases[] = {
      {"at once", 0, 11, 1},        {"300 ms later", 300, 11, 1},
      {"400 ms later", 400, 11, 1}, {"500 ms later: two single clicks", 500, 11, 0},
      {"on another row", 0, 12, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"A.C", "B.C", "C.C"}) dir_.write(name, "");
    ASSERT_TRUE(start());
    click(5, 11);
    display.queuePause(c.pauseMs);
    click(5, c.secondRow);
    run();
    EXPECT_EQ(settings.programcount, c.added);
    if (c.added == 1) {
      EXPECT_EQ(entry(0), "B.C");
      EXPECT_EQ(listPanelState.fileList.cursor, 2) << "moved on, as after Enter";
    }
    clearList();
  }
}

TEST_F(MouseReaderTest, ADoubleClickOnTheProgramListRemovesAndOnTheDirectoryBoxEnters) {
  dir_.write("A.C", "");
  dir_.write("SUB/X.C", "");
  ASSERT_TRUE(start());
  press(host::kKeyEnter);  // A.C into the project
  click(22, 10);
  click(22, 10);
  thenCheck([&] { EXPECT_EQ(settings.programcount, 0); });
  click(22, 40);  // SUB
  click(22, 40);
  thenCheck([&] {
    EXPECT_EQ(currentDirectory(), "C:\\SUB");
    EXPECT_TRUE(rowTextIs(2, 10, " X       .C   "));
  });
  run();
}

TEST_F(MouseReaderTest, TheWheelMovesThreeRowsANotchAndTheScrollBarPagesAndSteps) {
  writeFiles(80);  // the thumb covers the track's rows 12 to 26 while the list is at its top
  ASSERT_TRUE(start());
  display.queueWheel(5, 20, 2);
  thenCheck([&] { EXPECT_EQ(listPanelState.fileList.cursor, 6); });
  display.queueWheel(5, 20, -1);
  thenCheck([&] { EXPECT_EQ(listPanelState.fileList.cursor, 3); });
  click(16, 44);  // the down arrow
  thenCheck([&] { EXPECT_EQ(listPanelState.fileList.cursor, 4); });
  click(16, 11);  // the up arrow
  thenCheck([&] { EXPECT_EQ(listPanelState.fileList.cursor, 3); });
  click(16, 20);  // the thumb
  thenCheck([&] { EXPECT_EQ(listPanelState.fileList.cursor, 3); });
  for (int page = 0; page < 4; ++page) click(16, 42);  // the track below the thumb
  thenCheck([&] {
    EXPECT_EQ(listPanelState.fileList.cursor, 43);
    EXPECT_EQ(listPanelState.fileList.top, 43);
  });
  click(16, 12);  // the track above the thumb, which has moved down
  thenCheck([&] { EXPECT_EQ(listPanelState.fileList.cursor, 33); });
  display.queueWheel(25, 20, 1);  // over the Program List: it takes the focus
  run();
  EXPECT_EQ(listPanelState.focus, ProgramListPanel);
}

TEST_F(MouseReaderTest, ButtonsSettingsRowsTheBarAndTheHelpLineRunTheirKeys) {
  for (const char* name : {"A.C", "B.ASM"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  settings.alt[1].assign("*.ASM");
  pressTimes(host::kKeyEnter, 2);  // B.ASM, A.C
  click(70, 37);                   // [ To Top of List ] with the cursor on A.C
  thenCheck([&] { EXPECT_EQ(entry(0), "A.C"); });
  click(70, 41);  // [ Clear List ], which asks first
  type("y");
  thenCheck([&] { EXPECT_EQ(settings.programcount, 0); });
  int debug = settings.debug;
  click(60, 17);  // RELEASE of the build mode row
  thenCheck([&] { EXPECT_NE(settings.debug, debug); });
  click(45, 11);  // PROJECT NAME
  type("demo\r");
  thenCheck([&] { EXPECT_STREQ(settings.projectname.c_str(), "DEMO"); });
  click(42, 27);  // MAKE FILE NAME
  type("game.mak\r");
  click(42, 28);  // BATCH FILE NAME
  type("go\r");
  thenCheck([&] {
    EXPECT_STREQ(settings.makefilename.c_str(), "GAME.MAK");
    EXPECT_STREQ(settings.batchfilename.c_str(), "GO.bat");
  });
  click(20, 5);  // the file-spec bar
  type("*.C\r");
  thenCheck([&] { EXPECT_STREQ(fileListState.fileSpec.c_str(), "*.C"); });
  click(40, 48);  // preset 2
  thenCheck([&] { EXPECT_STREQ(fileListState.fileSpec.c_str(), "*.ASM"); });
  click(30, 49);  // [F10:ABOUT]
  thenCheck([&] { EXPECT_TRUE(rowTextIs(16, 30, "Press any key to go back.")); });
  click(5, 5);  // any click closes it
  run();
  EXPECT_FALSE(rowTextIs(16, 30, "Press any key to go back."));
  EXPECT_EQ(listPanelState.fileList.cursor, 0) << "the closing click did nothing else";
}

TEST_F(MouseReaderTest, InAnInputFieldTheMouseDoesNothing) {
  for (const char* name : {"A.C", "B.C", "C.C"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  click(20, 5);  // into the file-spec field
  click(5, 12);  // clicks on a row, a button and the bar while it is open
  click(5, 12);
  click(70, 45);
  click(20, 5);
  press(host::kKeyEscape);
  run();
  EXPECT_EQ(listPanelState.fileList.cursor, 0);
  EXPECT_EQ(settings.programcount, 0);
  EXPECT_STREQ(fileListState.fileSpec.c_str(), kDefaultFileSpec);
}

TEST_F(MouseReaderTest, InAYesOrNoQuestionTheMouseDoesNothing) {
  const std::string foreign = "all:\n\tcc -o game main.c\n";
  dir_.write("makefile", foreign);
  dir_.write("A.C", "");
  ASSERT_TRUE(start());
  settings.projectname.assign("DEMO");
  press(host::kKeyEnter);
  alt('s');       // asks whether to replace the makefile that TRELVAN did not write
  click(70, 45);  // [ Save & Exit ], [ Clear List ] and the bar, while it asks
  click(70, 41);
  click(20, 5);
  type("n");
  run();
  EXPECT_EQ(dir_.read("makefile"), foreign);
  EXPECT_EQ(settings.programcount, 1);
  EXPECT_STREQ(fileListState.fileSpec.c_str(), kDefaultFileSpec);
}

TEST_F(MouseReaderTest, SaveAndExitSavesAndEndsOnlyWhenTheSaveIsComplete) {
  dir_.write("A.C", "");
  ASSERT_TRUE(start());
  press(host::kKeyEnter);
  click(70, 45);  // no project name: the save asks for one; Esc leaves it empty
  press(host::kKeyEscape);
  thenCheck([&] { EXPECT_FALSE(dir_.exists("makefile")); });
  click(70, 45);
  type("demo\r");
  for (PendingCheck& pending : pendingChecksAfter_) {
    whenKeysLeft(display.keysLeft() - pending.keysLeft, std::move(pending.check));
  }
  pendingChecksAfter_.clear();
  runMainLoop();  // no Alt+X: the button ended the loop
  EXPECT_EQ(display.keysLeft(), 0u);
  EXPECT_TRUE(dir_.exists("makefile"));
  EXPECT_TRUE(dir_.exists("DEMO.lnk") || dir_.exists("demo.lnk"));
}

}  // namespace
