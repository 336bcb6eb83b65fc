#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "browser/file_list.h"
#include "browser/list_panels.h"
#include "config/settings.h"
#include "project/program_list_operations.h"
#include "screen/text_screen.h"
#include "support/pc_probe.h"
#include "support/program_state.h"
#include "support/screen_text.h"

namespace {

std::string repeat(int count, char character) { return std::string(count, character); }

// A panel row as the panels draw it: a blank, 8 base columns, the separator, 3 extension columns.
std::string panelRow(const std::string& base, char separator, const std::string& extension) {
  return " " + base + repeat(8 - static_cast<int>(base.size()), ' ') + separator + extension +
         repeat(3 - static_cast<int>(extension.size()), ' ') + " ";
}

using MainLoopTest = AppTest;

TEST_F(MainLoopTest, StartsWithTheWholeScreenAndTheFileListFocused) {
  for (const char* name : {"MAIN.C", "UTIL.ASM"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  run();
  EXPECT_TRUE(rowTextIs(20, 1, "PSX C/C++ TRELVAN Ver 1.4"));
  EXPECT_TRUE(rowTextIs(2, 10, panelRow("UTIL", '.', "ASM")));
  EXPECT_TRUE(rowAttributesAre(2, 10, 14, 0x4F));
  EXPECT_TRUE(rowTextIs(2, 11, panelRow("MAIN", '.', "C")));
  EXPECT_TRUE(rowAttributesAre(2, 11, 14, 0x60));
  EXPECT_TRUE(rowAttributesAre(2, 12, 14, 0x60));
  EXPECT_TRUE(rowAttributesAre(20, 10, 14, 0x17));  // the empty Program List
  // Frames in the colours of the focus, captions over them.
  EXPECT_TRUE(rowTextIs(1, 46, "\xC0"));
  EXPECT_TRUE(rowAttributesAre(1, 46, 1, 0x60));
  EXPECT_TRUE(rowAttributesAre(19, 36, 1, 0x17));
  EXPECT_TRUE(rowTextIs(2, 9, "File List    "));
  EXPECT_TRUE(rowAttributesAre(7, 9, 1, 0x74));
  EXPECT_TRUE(rowTextIs(20, 39, "Directory Box"));
  EXPECT_TRUE(rowAttributesAre(20, 39, 1, 0x74));
  // The Directory Box: no sub-directory in this root, then the drive rows.
  EXPECT_TRUE(rowTextIs(20, 40, panelRow("[- A -]", ' ', "")));
  EXPECT_TRUE(rowAttributesAre(20, 40, 14, 0x31));
  EXPECT_TRUE(rowTextIs(40, 38, "TOTAL   : 0  "));
}

// An entry of the makefile that holds a blank is left out, and the start says so in a window
// over the main screen, with the error tone; a key closes it.
TEST_F(MainLoopTest, AMakefileEntryLeftOutIsNamedInAWindowAtTheStart) {
  dir_.write("makefile", "PROJ   = demo\r\nOBJS    = main.obj \"a b.obj\" \"c d.obj\" \r\n");
  ASSERT_TRUE(start());
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(18, 23, "<MAKEFILE ENTRY LEFT OUT>"));
    EXPECT_TRUE(rowTextIs(18, 24, "\"a b.obj\" holds a blank: no DOS name "));
    EXPECT_TRUE(rowTextIs(18, 25, "and 1 more "));
    EXPECT_EQ(display.bellCount(), 1);
  });
  press(host::kKeyEnter);
  run();
  EXPECT_FALSE(rowTextIs(18, 23, "<MAKEFILE ENTRY LEFT OUT>"));
  EXPECT_EQ(settings.programcount, 1);
}

TEST_F(MainLoopTest, EnterAddsAFileAndMovesDownOrRemovesItWhenListed) {
  for (const char* name : {"A.C", "B.C", "C.C"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  press(host::kKeyEnter);
  press(host::kKeyEnter);  // the cursor moved on: this adds B.C
  thenCheck([&] {
    EXPECT_EQ(settings.programcount, 2);
    EXPECT_EQ(listPanelState.fileList.cursor, 2);
    EXPECT_TRUE(rowTextIs(20, 11, panelRow("B", '.', "C")));
    EXPECT_TRUE(rowTextIs(40, 38, "TOTAL   : 2  "));
    EXPECT_TRUE(rowTextIs(40, 39, "C       : 2  "));
  });
  press(host::kKeyUp);
  press(host::kKeyEnter);  // B.C is listed: removed, and the cursor stays
  run();
  EXPECT_EQ(settings.programcount, 1);
  EXPECT_EQ(entry(0), "A.C");
  EXPECT_EQ(listPanelState.fileList.cursor, 1);
  EXPECT_TRUE(rowTextIs(20, 11, repeat(14, ' ')));
  EXPECT_TRUE(rowTextIs(40, 38, "TOTAL   : 1  "));
  EXPECT_TRUE(rowTextIs(40, 39, "C       : 1  "));
}

TEST_F(MainLoopTest, ProgramListEnterRemovesTheEntryUnderTheCursorAndClearEmptiesIt) {
  for (const char* name : {"A.C", "B.LIB", "C.ASM"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  pressTimes(host::kKeyEnter, 3);  // C.ASM A.C B.LIB
  alt('p');
  press(host::kKeyDown);
  press(host::kKeyEnter);
  thenCheck([&] {
    ASSERT_EQ(settings.programcount, 2);
    EXPECT_EQ(entry(0), "C.ASM");
    EXPECT_EQ(entry(1), "B.LIB");
    EXPECT_TRUE(rowTextIs(20, 11, panelRow("B", '.', "LIB")));
    EXPECT_TRUE(rowTextIs(40, 39, "C       : 0  "));
    EXPECT_TRUE(rowTextIs(40, 41, "ASM     : 1  "));
    EXPECT_TRUE(rowTextIs(40, 43, "LIBRARY : 1  "));
  });
  alt('c');
  type("y");  // the list is not empty: it asks first
  thenCheck([&] {
    EXPECT_EQ(settings.programcount, 0);
    EXPECT_EQ(listPanelState.programList.cursor, -1);
    EXPECT_TRUE(rowTextIs(20, 10, repeat(14, ' ')));
    EXPECT_TRUE(rowAttributesAre(20, 10, 14, 0x60));
    EXPECT_TRUE(rowTextIs(40, 38, "TOTAL   : 0  "));
  });
  press(host::kKeyEnter);  // on no entry: nothing
  alt('t');
  alt('l');
  press(host::kKeyEnter);
  run();
  EXPECT_EQ(settings.programcount, 1);
}

TEST_F(MainLoopTest, AltTBringsTheItemUnderTheCursorToTheTop) {
  for (const char* name : {"A.C", "B.C", "C.C"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  pressTimes(host::kKeyEnter, 2);  // A.C B.C, cursor on C.C
  alt('t');                        // C.C enters at the top
  press(host::kKeyUp);
  alt('t');  // B.C is listed: it moves to the top, the count stays
  thenCheck([&] {
    ASSERT_EQ(settings.programcount, 3);
    EXPECT_EQ(entry(0), "B.C");
    EXPECT_EQ(entry(1), "C.C");
    EXPECT_EQ(entry(2), "A.C");
    EXPECT_TRUE(rowTextIs(20, 10, panelRow("B", '.', "C")));
    EXPECT_TRUE(rowTextIs(40, 38, "TOTAL   : 3  "));
  });
  alt('p');
  pressTimes(host::kKeyDown, 2);
  alt('t');  // A.C, under the Program List cursor
  alt('d');
  alt('t');  // the Directory Box moves nothing
  run();
  EXPECT_EQ(entry(0), "A.C");
  EXPECT_EQ(entry(1), "B.C");
  EXPECT_EQ(entry(2), "C.C");
  EXPECT_TRUE(rowTextIs(20, 10, panelRow("A", '.', "C")));
}

TEST_F(MainLoopTest, FocusMovesWithTabAndTheAltKeys) {
  dir_.write("A.C", "");
  ASSERT_TRUE(start());
  const struct {
    char key;  // Tab, or the letter of an Alt key
    int16_t focus;
  } steps[] = {{'\t', 1}, {'\t', 2}, {'\t', 0}, {'d', 2}, {'p', 1}, {'p', 1}, {'l', 0}, {'l', 0}};
  for (const auto& step : steps) {
    if (step.key == '\t') {
      press(host::kKeyTab);
    } else {
      alt(step.key);
    }
    int16_t expected = step.focus;
    thenCheck([expected] {
      EXPECT_EQ(listPanelState.focus, expected);
      // The focused panel's frame is brown, the others blue.
      const int16_t frameColumns[3] = {1, 19, 19};
      const int16_t frameRows[3] = {46, 36, 46};
      for (int16_t number = 0; number < 3; ++number) {
        EXPECT_EQ(getCellAttribute(frameColumns[number], frameRows[number]),
                  number == expected ? 0x60 : 0x17)
            << "panel " << number << " with focus " << expected;
      }
      // The File List's cursor row: red while focused, cyan without the focus.
      EXPECT_EQ(getCellAttribute(2, 10), expected == 0 ? 0x4F : 0x31);
    });
  }
  run();
}

// The line above the panels follows the focus, the place and the Program List's cursor, and
// gives the shaded ground back where a shorter text left it.
TEST_F(MainLoopTest, TheLocationLineSaysWhereTheUserIs) {
  dir_.write("MAIN.C", "");
  for (const char* name : {"RENDER.C", "collision.c", "Long Name.c", ".hidden"}) {
    dir_.write(std::string("ENGINE/") + name, "");
  }
  ASSERT_TRUE(start());
  // The texts from column 1 of row 8, and the ground after them.
  auto lineShows = [](const std::vector<std::pair<std::string, uint8_t>>& texts) {
    int column = 1;
    for (const auto& [text, attribute] : texts) {
      EXPECT_TRUE(rowTextIs(column, 8, text));
      EXPECT_TRUE(rowAttributesAre(column, 8, static_cast<int>(text.size()), attribute));
      column += static_cast<int>(text.size());
    }
    EXPECT_TRUE(rowTextIs(column, 8, repeat(88 - column, '\xB0'))) << screenDump(0, 8, 90, 1);
    EXPECT_TRUE(rowAttributesAre(column, 8, 88 - column, 0x0F));
  };
  const std::string shade = "\xB0";
  thenCheck([&] { lineShows({{" C:\\ ", 0x70}}); });
  alt('p');  // an empty Program List has no entry to name
  thenCheck([&] { lineShows({}); });
  alt('l');
  press(host::kKeyEnter);  // MAIN.C, by its bare name
  alt('d');
  press(host::kKeyEnter);  // into ENGINE
  thenCheck([&] {
    lineShows({{" C:\\ENGINE ", 0x70}, {shade, 0x0F}, {" 2 not DOS names ", 0x4F}});
  });
  alt('l');
  press(host::kKeyEnter);  // RENDER.C, by its full name
  alt('p');
  thenCheck([&] { lineShows({{" C:\\MAIN.C ", 0x70}}); });
  press(host::kKeyDown);
  thenCheck([&] { lineShows({{" C:\\ENGINE\\RENDER.C ", 0x70}}); });
  press(host::kKeyEnter);  // removed: the cursor goes back to MAIN.C
  thenCheck([&] { lineShows({{" C:\\MAIN.C ", 0x70}}); });
  press(host::kKeyTab);
  thenCheck([&] {
    lineShows({{" C:\\ENGINE ", 0x70}, {shade, 0x0F}, {" 2 not DOS names ", 0x4F}});
  });
  run();
}

TEST_F(MainLoopTest, PagesAreTenItemsInEveryPanel) {
  for (int i = 0; i < 8; ++i) dir_.makeDirectory("DIR" + std::to_string(i));
  ASSERT_TRUE(start());  // 8 directories and the drive rows
  int16_t items = static_cast<int16_t>(8 + fileListState.currentDirectoryInfo.driveCount);
  const struct {
    uint16_t key;
    int16_t cursor;
  } steps[] = {{host::kKeyPageDown, 10},
               {host::kKeyPageDown, static_cast<int16_t>(items - 1)},
               {host::kKeyPageUp, static_cast<int16_t>(items - 11)},
               {host::kKeyHome, 0},
               {host::kKeyEnd, static_cast<int16_t>(items - 1)},
               {host::kKeyUp, static_cast<int16_t>(items - 2)}};
  alt('d');
  for (const auto& step : steps) {
    press(step.key);
    int16_t expected = step.cursor;
    thenCheck([expected] { EXPECT_EQ(listPanelState.directoryBox.cursor, expected); });
  }
  run();
  EXPECT_EQ(listPanelState.directoryBox.top, items - 6);
}

TEST_F(MainLoopTest, EnterInTheDirectoryBoxEntersADirectoryAndGoesBackWithDotDot) {
  dir_.write("MAIN.C", "");
  dir_.write("SRC/GFX.CPP", "");
  dir_.write("SRC/PAD.C", "");
  ASSERT_TRUE(start());
  alt('d');
  press(host::kKeyEnter);  // SRC, the only sub-directory
  thenCheck([&] {
    EXPECT_EQ(currentDirectory(), "C:\\SRC");
    EXPECT_EQ(listPanelState.fileList.itemCount, 2);
    EXPECT_TRUE(rowTextIs(2, 10, panelRow("PAD", '.', "C")));
    EXPECT_TRUE(rowTextIs(2, 11, panelRow("GFX", '.', "CPP")));
    EXPECT_TRUE(rowTextIs(20, 40, panelRow("", '.', ".")));  // ".." first
    EXPECT_EQ(listPanelState.directoryBox.cursor, 0);
  });
  alt('l');
  press(host::kKeyDown);
  press(host::kKeyEnter);  // a file of another directory enters under its full path
  alt('d');
  press(host::kKeyEnter);  // ".."
  thenCheck([&] {
    EXPECT_EQ(currentDirectory(), "C:\\");
    EXPECT_TRUE(rowTextIs(2, 10, panelRow("MAIN", '.', "C")));
    EXPECT_TRUE(rowTextIs(20, 40, panelRow("SRC", ' ', "")));
  });
  alt('l');
  press(host::kKeyEnter);
  run();
  ASSERT_EQ(settings.programcount, 2);
  EXPECT_EQ(entry(0), "C:\\SRC\\GFX.CPP");
  EXPECT_EQ(entry(1), "MAIN.C");
  EXPECT_TRUE(rowTextIs(20, 10, panelRow("GFX", '.', "CPP")));
}

TEST_F(MainLoopTest, EnterOnADriveRowMakesThatDriveCurrent) {
  dir_.write("DRIVE_C/WORK/MAIN.C", "");
  dir_.write("DRIVE_D/GAME/SRC/ROOT.C", "");
  dir_.write("DRIVE_D/GAME/SRC/SUB/X.C", "");
  ASSERT_TRUE(
      start("DRIVE_D/GAME", {}, "C=" + dir_.pathOf("DRIVE_C") + ";D=" + dir_.pathOf("DRIVE_D")));
  ASSERT_EQ(startPlace.startDirectory, "D:\\GAME");
  // Directory Box: "..", SRC, then drives A: to E:; C: is row 4.
  alt('d');
  press(host::kKeyDown);
  press(host::kKeyEnter);  // D:\GAME\SRC
  press(host::kKeyDown);
  press(host::kKeyEnter);  // SUB
  thenCheck([&] { EXPECT_EQ(currentDirectory(), "D:\\GAME\\SRC\\SUB"); });
  pressTimes(host::kKeyDown, 3);  // ".." then drives: A: B: C:
  press(host::kKeyEnter);
  thenCheck([&] {
    EXPECT_EQ(dos::currentDrive(), 3);
    EXPECT_EQ(currentDirectory(), "C:\\");
    EXPECT_EQ(listPanelState.fileList.cursor, 0);
    EXPECT_EQ(listPanelState.directoryBox.cursor, 0);
    EXPECT_TRUE(rowTextIs(20, 40, panelRow("WORK", ' ', "")));
  });
  press(host::kKeyEnter);  // C:\WORK
  run();
  // Alt+X: the start drive is current with the start directory; C: keeps its own.
  EXPECT_EQ(dos::currentDrive(), 4);
  EXPECT_EQ(currentDirectory(), "D:\\GAME");
  dos::selectDrive(3);
  EXPECT_EQ(currentDirectory(), "C:\\WORK");
}

TEST_F(MainLoopTest, AnUnreachableDriveLeavesTheCurrentOneAsItWas) {
  dir_.write("MAIN.C", "");
  ASSERT_TRUE(start());
  alt('d');
  press(host::kKeyEnter);  // A:, not mapped
  run();
  EXPECT_EQ(dos::currentDrive(), 3);
  EXPECT_EQ(listPanelState.fileList.itemCount, 1);
}

TEST_F(MainLoopTest, KeysWithoutACommandChangeNothing) {
  dir_.write("MAIN.C", "");
  dir_.write("MOVE.C", "");
  ASSERT_TRUE(start());
  run();
  std::vector<uint8_t> untouched = textBufferBytes();
  press(host::kKeyEscape);
  alt('a');
  for (uint16_t key = host::kKeyF1; key < host::kKeyF10; key += 0x100) press(key);
  alt('q');
  press(host::kKeyF10);  // the about box, closed by the next key
  type("m");
  run();
  EXPECT_EQ(textBufferBytes(), untouched);
  EXPECT_EQ(listPanelState.fileList.cursor, 0);
  EXPECT_EQ(settings.programcount, 0);
}

TEST_F(MainLoopTest, PresetsReplaceTheFileSpecUnlessEmpty) {
  for (const char* name : {"MAIN.C", "MAIN.H", "UTIL.ASM", "GFX.CPP"}) dir_.write(name, "");
  std::string longPreset = "*.c;*.h;" + repeat(70, 'x');
  dir_.write("BIN/trpsx.ini", "alt-2 = *.h;*.c\r\nalt-3 = " + longPreset + "\r\n");
  ASSERT_TRUE(start());
  alt('1');  // empty: nothing happens
  thenCheck([&] {
    EXPECT_EQ(fileListState.fileSpec, "*.c;*.cpp;*.asm;*.lib");
    EXPECT_EQ(listPanelState.fileList.itemCount, 3);
  });
  alt('2');
  thenCheck([&] {
    EXPECT_EQ(fileListState.fileSpec, "*.h;*.c");
    EXPECT_TRUE(rowTextIs(15, 5, "*.h;*.c" + repeat(63, ' ') + "]"));
    EXPECT_TRUE(rowAttributesAre(15, 5, 70, 0x70));
    EXPECT_EQ(listPanelState.fileList.itemCount, 2);
    EXPECT_TRUE(rowTextIs(2, 10, panelRow("MAIN", '.', "C")));
    EXPECT_TRUE(rowTextIs(2, 11, panelRow("MAIN", '.', "H")));
  });
  alt('3');
  run();
  EXPECT_EQ(fileListState.fileSpec.length(), 69u);
  EXPECT_EQ(std::string(fileListState.fileSpec.c_str()), longPreset.substr(0, 69));
  EXPECT_TRUE(rowTextIs(85, 5, "]"));
}

TEST_F(MainLoopTest, AltFEditsTheFileSpec) {
  for (const char* name : {"MAIN.C", "UTIL.ASM"}) dir_.write(name, "");
  ASSERT_TRUE(start());
  alt('f');
  press(host::kKeyEscape);
  thenCheck([&] { EXPECT_EQ(fileListState.fileSpec, "*.c;*.cpp;*.asm;*.lib"); });
  alt('f');
  type("*.asm\r");
  run();
  EXPECT_EQ(fileListState.fileSpec, "*.ASM");
  EXPECT_EQ(listPanelState.fileList.itemCount, 1);
  EXPECT_TRUE(rowTextIs(2, 10, panelRow("UTIL", '.', "ASM")));
  EXPECT_TRUE(rowTextIs(15, 5, "*.ASM" + repeat(64, ' ')));
}

TEST_F(MainLoopTest, NameDialogsAndTheBuildModeFromTheKeys) {
  ASSERT_TRUE(start());
  alt('n');
  type("demo\r");
  alt('b');
  type("make.cmd\r");
  alt('m');
  type("game.mak\r");
  alt('i');
  run();
  EXPECT_EQ(settings.projectname, "DEMO");
  EXPECT_EQ(settings.batchfilename, "MAKE.bat");
  EXPECT_EQ(settings.makefilename, "GAME.MAK");
  EXPECT_EQ(settings.debug, 1);
  EXPECT_TRUE(rowTextIs(55, 11, "DEMO"));
  EXPECT_TRUE(rowTextIs(58, 28, "MAKE.bat"));
  EXPECT_TRUE(rowTextIs(58, 27, "GAME.MAK"));
  EXPECT_TRUE(rowAttributesAre(55, 17, 5, 0x1F));  // DEBUG
}

// Steps of a script: "M-x" is Alt with x, "Enter" and "Up" their keys, anything else typed.
void queueSteps(host::HeadlessDisplay& display, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    if (step.size() == 3 && step.compare(0, 2, "M-") == 0) {
      display.queueAltKey(step[2]);
    } else if (step == "Enter") {
      display.queueKey(host::kKeyEnter);
    } else if (step == "Up") {
      display.queueKey(host::kKeyUp);
    } else {
      display.queueText(step);
    }
  }
}

// Alt+X asks exactly when the names, the build mode or the list differ from what was read or
// last saved: a change made and undone is no change.
TEST_F(MainLoopTest, AltXAsksOnlyWhenTheProjectDiffersFromWhatWasReadOrSaved) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    bool asks;
  };
  const Case cases[] = {
      {"nothing done", {}, false},
      {"a file added", {"Enter"}, true},
      {"a file added and removed again", {"Enter", "Up", "Enter"}, false},
      {"the list reordered", {"Enter", "Enter", "M-t"}, true},
      {"the build mode toggled", {"M-i"}, true},
      {"the build mode toggled back", {"M-i", "M-i"}, false},
      {"the project renamed", {"M-n", "other\r"}, true},
      {"the project name dialog left with Esc", {"M-n", "other\x1b"}, false},
      {"the batch file named", {"M-b", "go\r"}, true},
      {"the makefile renamed", {"M-m", "game.mak\r"}, true},
      {"a file added and saved", {"Enter", "M-s"}, false},
      {"saved, then the mode toggled", {"Enter", "M-s", "M-i"}, true},
      {"the saved list cleared", {"Enter", "M-s", "M-c", "y"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetProgramState();
    std::filesystem::remove(dir_.pathOf("makefile"));  // the last case's save
    dir_.write("A.C", "");
    dir_.write("B.C", "");
    dir_.write("BIN/TRPSX.INI", "projectname = demo\r\nmakefilename = makefile\r\n");
    ASSERT_TRUE(start());
    leaveQuestions_ = 0;
    queueSteps(display, c.steps);
    run();
    EXPECT_EQ(leaveQuestions_, c.asks ? 1 : 0);
  }
}

// Y does it, N goes back to the main screen as it was, every other key is ignored.
TEST_F(MainLoopTest, TheQuestionsAnswerYDoesItNGoesBackAndOtherKeysAreIgnored) {
  dir_.write("A.C", "");
  ASSERT_TRUE(start());
  press(host::kKeyEnter);
  alt('c');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(20, 12, "Clear the Program List ? (Y/N)"));
    EXPECT_TRUE(rowAttributesAre(20, 12, 30, 0x70));
    EXPECT_TRUE(rowTextIs(18, 10, "\xC9"));  // the double frame
  });
  type("q");
  press(host::kKeyEscape);
  press(host::kKeyEnter);
  thenCheck([&] { EXPECT_TRUE(rowTextIs(20, 12, "Clear the Program List ? (Y/N)")); });
  type("n");
  thenCheck([&] {
    EXPECT_EQ(settings.programcount, 1);
    EXPECT_FALSE(rowTextIs(20, 12, "Clear the Program List"));
  });
  alt('x');
  thenCheck([&] {
    EXPECT_TRUE(rowTextIs(20, 12, "The project has changed since it was saved."));
    EXPECT_TRUE(rowTextIs(20, 13, "Leave without saving ? (Y/N)"));
  });
  type("x");
  type("N");
  thenCheck([&] { EXPECT_FALSE(rowTextIs(20, 13, "Leave without saving")); });
  alt('c');
  type("Y");
  thenCheck([&] { EXPECT_EQ(settings.programcount, 0); });
  alt('c');  // an empty list: nothing to ask
  thenCheck([&] { EXPECT_FALSE(rowTextIs(20, 12, "Clear the Program List")); });
  run();
  EXPECT_EQ(leaveQuestions_, 0) << "cleared, the list is the empty one read at the start";
}

}  // namespace
