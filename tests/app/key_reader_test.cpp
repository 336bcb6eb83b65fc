/*
 * Checks how waiting keys become commands and how a typed letter moves the cursor of the focused
 * panel. The fixture mounts a temporary directory as drive C: and fills the global panel state
 * from it, so the expected cursors are rows of real lists. Tests either queue a key and call
 * readCommand, or call findByFirstLetter directly after choosing the focus. Command keys are only
 * reported, while a letter search moves the cursor inside the reader and reports NoCommand.
 */
#include "app/key_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/settings.h"
#include "host/bios_keys.h"
#include "platform/dos.h"
#include "project/command_code.h"
#include "project/program_list_operations.h"
#include "support/emulated_pc.h"
#include "support/temp_dir.h"

namespace {

struct KeyCase {
  const char* what;
  uint16_t biosKey;
  bool alt;
  int16_t command;
};

// Gives each test the same five files, two directories and an empty Program List, with the File
// List focused. Three names start with M, so that repeated letters have somewhere to go, and none
// starts with Q or X.
class KeyReaderTest : public WorkingScreenTest {
 protected:
  void SetUp() override {
    WorkingScreenTest::SetUp();
    for (const char* name : {"MAP.ASM", "MAIN.C", "MOVE.C", "UTIL.C", "ZAP.C"})
      dir_.write(name, "");
    dir_.makeDirectory("SRC");
    dir_.makeDirectory("MUSIC");
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on drives that
    // were not mounted.
    ASSERT_TRUE(dos::mountDrives(("C=" + dir_.path()).c_str(), dir_.path().c_str(),
                                 dir_.pathOf("TRELVAN").c_str(), error))
        << error;
    settings = ProjectSettings{};
    clearList();
    ASSERT_EQ(refreshFileList(), 0);  // MAP.ASM MAIN.C MOVE.C UTIL.C ZAP.C
    startPlace.startDirectory.assign(fileListState.currentDirectoryInfo.currentDirectory.c_str());
    listPanelState.focus = FileListPanel;
    initPanels();
  }

  // Expects an empty key queue: a key left over from before would be read in place of this one.
  int16_t commandOf(uint16_t biosKey, bool alt) {
    display.queueKey(biosKey, alt);
    return readCommand();
  }

  // A member, so that the directory behind drive C: lasts as long as the test.
  TempDir dir_;
};

TEST_F(KeyReaderTest, KeysGiveTheirCommands) {
  // The keypad rows carry a digit in the low byte, 0x38 being '8', yet must act as the cursor keys
  // and not as typed characters.
  const KeyCase cases[] = {
      {"Esc", host::kKeyEscape, false, Escape},
      {"Tab", host::kKeyTab, false, NextPanel},
      {"Shift+Tab", host::kKeyShiftTab, false, NextPanel},
      {"Alt+Tab acts as Tab", host::kKeyTab, true, NextPanel},
      {"Enter", host::kKeyEnter, false, Choose},
      {"F10", host::kKeyF10, false, About},
      {"Home", host::kKeyHome, false, CursorHome},
      {"Up", host::kKeyUp, false, CursorUp},
      {"PgUp", host::kKeyPageUp, false, PageUp},
      {"End", host::kKeyEnd, false, CursorEnd},
      {"Down", host::kKeyDown, false, CursorDown},
      {"PgDn", host::kKeyPageDown, false, PageDown},
      {"keypad 8 with Num Lock", 0x4838, false, CursorUp},
      {"keypad 3 with Num Lock", 0x5133, false, PageDown},
      {"Alt+T", host::altKeyOf('t'), true, ToTopOfList},
      {"Alt+I", host::altKeyOf('i'), true, ToggleBuildMode},
      {"Alt+P", host::altKeyOf('p'), true, FocusProgramList},
      {"Alt+A", host::altKeyOf('a'), true, AltA},
      {"Alt+S", host::altKeyOf('s'), true, Save},
      {"Alt+D", host::altKeyOf('d'), true, FocusDirectoryBox},
      {"Alt+F", host::altKeyOf('f'), true, EditFileSpec},
      {"Alt+L", host::altKeyOf('l'), true, FocusFileList},
      {"Alt+X", host::altKeyOf('x'), true, Exit},
      {"Alt+C", host::altKeyOf('c'), true, ClearList},
      {"Alt+B", host::altKeyOf('b'), true, EditBatchName},
      {"Alt+N", host::altKeyOf('n'), true, EditProjectName},
      {"Alt+M", host::altKeyOf('m'), true, EditMakefileName},
      {"Alt+Q has no meaning", host::altKeyOf('q'), true, NoCommand},
      {"Alt+6 is no preset", host::altKeyOf('6'), true, NoCommand},
      {"Alt+F1", 0x6800, true, NoCommand},
      {"F1", host::kKeyF1, false, NoCommand},
      {"F9", 0x4300, false, NoCommand},
      {"x without Alt", host::biosKeyOf('x'), false, NoCommand},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(commandOf(c.biosKey, c.alt), c.command) << c.what;
  }
  EXPECT_EQ(readCommand(), NoCommand) << "no key waiting";
  // Holds even after CursorEnd and PageDown, because the reader returns these without carrying
  // them out. The plain x does start a search, but no file begins with X.
  EXPECT_EQ(listPanelState.fileList.cursor, 0) << "no key above moved the cursor";
}

// The five digits share one command; the preset is told apart by altSpecIndex, which counts from
// 0, so Alt+3 leaves 2 there.
TEST_F(KeyReaderTest, AltDigitsChooseAPreset) {
  for (int16_t digit = 1; digit <= 5; ++digit) {
    EXPECT_EQ(commandOf(host::altKeyOf(static_cast<uint8_t>('0' + digit)), true), AltFileSpec);
    EXPECT_EQ(keyReaderState.altSpecIndex, digit - 1);
  }
}

// The search starts below the cursor: from row 0, 'm' passes over MAP.ASM to MAIN.C at 1, then
// MOVE.C at 2, then wraps to 0. 'q' matches nothing and leaves the cursor at 1, and 'u' from row 4
// wraps to 3.
TEST_F(KeyReaderTest, LetterMovesToTheNextItemThatStartsWithItAndWraps) {
  const struct {
    char typed;
    int16_t cursor;
  } steps[] = {{'m', 1}, {'M', 2}, {'m', 0}, {'m', 1}, {'q', 1}, {'z', 4}, {'u', 3}, {'z', 4}};
  for (const auto& step : steps) {
    EXPECT_EQ(commandOf(host::biosKeyOf(static_cast<uint8_t>(step.typed)), false), NoCommand);
    EXPECT_EQ(listPanelState.fileList.cursor, step.cursor) << "after " << step.typed;
  }
}

TEST_F(KeyReaderTest, ProgramListSearchesTheFileNamePartAndNeverFindsLowerCase) {
  // Each insertion pushes the earlier ones down, so the entries end up in reverse order.
  insertAtTop("C:\\OTHER\\MOD.C");
  insertAtTop("main.c");
  insertAtTop("A.C");  // A.C main.c C:\OTHER\MOD.C
  listPanelState.focus = ProgramListPanel;
  listPanelState.programList.cursor = 0;
  // Passes main.c in row 1, since the capital does not match its lower-case name, and stops at
  // MOD.C in row 2.
  findByFirstLetter('M');
  EXPECT_EQ(listPanelState.programList.cursor, 2);
  findByFirstLetter('C');  // the drive letter of the path is not the file's name
  EXPECT_EQ(listPanelState.programList.cursor, 2);
  findByFirstLetter('A');
  EXPECT_EQ(listPanelState.programList.cursor, 0);
}

TEST_F(KeyReaderTest, DirectoryBoxSearchesDirectoriesAndDriveRows) {
  listPanelState.focus = DirectoryBoxPanel;  // MUSIC SRC, then drive rows [- A -] to [- E -]
  // Two directories and at least five drive rows.
  ASSERT_GE(listPanelState.directoryBox.itemCount, 7);
  const FileEntry* music = directoryBoxRow(0);
  ASSERT_NE(music, nullptr);
  // The order of the two directories is not taken for granted; whichever is first, the drive rows
  // begin at 2.
  int16_t srcRow = music->name == "MUSIC" ? 1 : 0;
  findByFirstLetter('S');
  EXPECT_EQ(listPanelState.directoryBox.cursor, srcRow);
  findByFirstLetter('[');
  EXPECT_EQ(listPanelState.directoryBox.cursor, 2);
  findByFirstLetter('[');
  EXPECT_EQ(listPanelState.directoryBox.cursor, 3);
}

// With the list still loaded, 'M' would move the File List's cursor to 1; once it is released, the
// search has to leave the cursor at 0.
TEST_F(KeyReaderTest, LetterSearchReadsNoRowWithoutABlock) {
  releaseFileList();
  initPanels();
  findByFirstLetter('M');
  EXPECT_EQ(listPanelState.fileList.cursor, 0);
  listPanelState.focus = DirectoryBoxPanel;
  findByFirstLetter('S');
  EXPECT_EQ(listPanelState.directoryBox.cursor, 0);
}

}  // namespace
