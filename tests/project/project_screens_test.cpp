/*
 * Draws the project screens into an emulated text display and compares characters and colours cell
 * by cell, then works the dialogs with queued keys. The screens read the global settings, file
 * spec and Program List, so the fixture resets these first. A dialog does not return until its
 * keys have ended it; therefore keys are queued, and any observer that looks at the open dialog is
 * set, before the call. Copies of the text buffer from before and after show whether a closed
 * dialog gave the screen back.
 */
#include "project/project_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "browser/file_list.h"
#include "config/settings.h"
#include "host/bios_keys.h"
#include "project/program_list_operations.h"
#include "screen/colour_text.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "support/emulated_pc.h"
#include "support/screen_text.h"

namespace {

// Settings as the built-in defaults give them, with a few presets.
void useDefaultSettings() {
  // Replacing the whole struct also resets fields not named below, such as the file-spec presets
  // and the build mode.
  settings = ProjectSettings{};
  settings.makefilename.assign("makefile");
  settings.c_compiler.assign("ccpsx");
  settings.cpp_compiler.assign("ccpsx");
  settings.asm_compiler.assign("aspsx");
  settings.linkersystem.assign(" ");
  settings.c_option_r.assign("-O1");
  settings.cpp_option_r.assign("-O1");
  settings.c_option_d.assign("-O1 -D");
  settings.cpp_option_d.assign("-O1 -D");
}

class ProjectScreensTest : public WorkingScreenTest {
 protected:
  void SetUp() override {
    WorkingScreenTest::SetUp();
    useDefaultSettings();
    // Follows the new settings on purpose: they carry the entry counts, and clearing brings the
    // entries, the counts and the panel back into step.
    clearList();
    fileListState.fileSpec.assign(kDefaultFileSpec);
  }

  // Runs body whenever the program waits for a key, once, at the first wait.
  void atFirstKeyWait(std::function<void()> body) {
    // The observer is called at each wait, so a flag inside the lambda limits it to the first. The
    // flag is set before body runs, and body is held by value because this function returns before
    // the wait happens.
    display.setWaitObserver([body, done = false]() mutable {
      if (done) return;
      done = true;
      body();
    });
  }
};

// One run of cells in a single colour, starting at a zero-based column and row. A line with a hot
// key needs several, since its letter has another colour.
struct CellsCase {
  int column;
  int row;
  std::string text;
  uint8_t attribute;
};

void expectCells(const std::vector<CellsCase>& cases) {
  for (const CellsCase& c : cases) {
    SCOPED_TRACE("at (" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")");
    EXPECT_TRUE(rowTextIs(c.column, c.row, c.text));
    // The text's length sets how many cells are checked for colour, so trailing blanks in a case
    // matter: they prove that those cells were painted too.
    EXPECT_TRUE(rowAttributesAre(c.column, c.row, static_cast<int>(c.text.size()), c.attribute));
  }
}

std::string repeat(int count, char character) { return std::string(count, character); }

TEST_F(ProjectScreensTest, MainScreenDrawsEveryAreaAtItsPlaceAndColour) {
  settings.alt[0].assign("*.h;*.c");
  // Each preset takes 13 cells, two for the number and colon and eleven for the text. The first
  // starts at column 25, so the fifth starts at 25 + 4 * 13 = 77. Ten characters of text and a
  // blank fill the eleven cells.
  settings.alt[2].assign("*.c;*.cpp;*.asm");  // 15 characters: the row shows ten
  drawMainScreen();

  const std::string block = "\xDB";
  // Split after the first letter: F stands at column 2 in red, and the other 12 characters fill
  // columns 3 to 14. The spec starts at 15 and has 70 cells, which puts the closing bracket at 85.
  const std::string fileSpecLabel = "File Spec : [";  // its F is the red hot key
  // Characters are code page 437 bytes: \xDB is a full block, \xB0 a light shade, and \xC4 and
  // \xDA parts of a single-line frame. In the colour byte the high digit is the background and the
  // low digit the text, so 0x17 is light grey on blue and 0x74 red on light grey.
  expectCells({
      {0, 0, repeat(90, '\xDB'), 0x07},
      {0, 2, repeat(20, '\xDB'), 0x07},
      {20, 1, "PSX C/C++ TRELVAN Ver 1.4 by the TRELVAN team", 0x75},
      {0, 3, repeat(90, '\xB0'), 0x0F},
      {18, 26, "\x10", 0x0F},
      {2, 47, repeat(16, '\xB0'), 0x07},  // the File List box's shadow
      // File-spec bar: a ring of blocks in 0x17 around its text.
      {1, 4, repeat(86, '\xDB'), 0x17},
      {1, 5, block, 0x17},
      {86, 5, block, 0x17},
      {2, 5, fileSpecLabel.substr(0, 1), 0x74},
      {3, 5, fileSpecLabel.substr(1), 0x70},
      {15, 5, "*.c;*.cpp;*.asm;*.lib" + repeat(49, ' '), 0x70},
      {85, 5, "]", 0x70},
      {2, 7, repeat(86, '\xB0'), 0x07},  // its shadow over the desktop
      // Panel boxes in single lines.
      {1, 9, "\xDA" + repeat(14, '\xC4') + "\xBF", 0x17},
      {19, 36, "\xC0" + repeat(14, '\xC4') + "\xD9", 0x17},
      {19, 39, "\xDA", 0x17},
      // Buttons.
      {65, 36, repeat(20, '\xDB'), 0x17},
      {66, 37, "[ ", 0x70},
      {68, 37, "T", 0x74},
      {69, 37, "o Top of List ]", 0x70},
      {68, 41, "C", 0x74},
      {69, 41, "lear List     ]", 0x70},
      {68, 45, "S", 0x74},
      {69, 45, "ave & E", 0x70},
      {76, 45, "x", 0x74},
      {77, 45, "it    ]", 0x70},
      // Settings box and its divider, summary box.
      {37, 9, repeat(51, '\xDB'), 0x17},
      {37, 13, repeat(51, '\xDB'), 0x17},
      {38, 10, repeat(49, ' '), 0x17},
      {37, 36, repeat(3, '\xDB'), 0x17},
      {40, 36, "[ FILE SUMMARY ]", 0x70},
      {56, 36, repeat(3, '\xDB'), 0x17},
      // Settings view.
      {40, 11, "PROJECT ", 0x17},
      {48, 11, "N", 0x14},
      {49, 11, "AME : " + repeat(30, ' '), 0x17},
      {40, 15, "LINK SYSTEM  :  ", 0x17},
      {40, 17, "BU", 0x17},
      {42, 17, "I", 0x14},
      {43, 17, "LD MODE   : DEBUG / ", 0x17},
      {63, 17, "RELEASE", 0x1F},
      {40, 19, "C   COMPILER : ccpsx", 0x17},
      {40, 21, "ASM COMPILER : aspsx", 0x17},
      {40, 23, "C   OPTION   : -O1" + repeat(28, ' '), 0x17},
      {40, 27, "M", 0x14},
      {41, 27, "AKE  FILE NAME : makefile", 0x17},
      {40, 28, "B", 0x14},
      {40, 30, "MAKE RESULT FILE : no", 0x17},
      // Summary.
      {40, 38, "TOTAL   : 0  ", 0x1F},
      {40, 44, "UNKNOWN : 0  ", 0x17},
      // Presets and help line.
      {0, 48, "[ALT+NUMBER : FileSpec]  ", 0x17},
      {25, 48, "1:", 0x12},
      {27, 48, "*.h;*.c    ", 0x17},
      {38, 48, "2:", 0x12},
      {40, 48, repeat(11, ' '), 0x17},
      {51, 48, "3:", 0x12},
      {53, 48, "*.c;*.cpp; ", 0x17},
      {77, 48, "5:", 0x12},
      {0, 49, "[TAB:Select] [ENTER:Add/Del] [F10:ABOUT] [ALT+RED KEY:Hot Key]" + repeat(27, ' '),
       0x70},
  });
  // The drawing leaves its frame style and colour set, and code that draws next without choosing
  // its own will inherit them.
  EXPECT_EQ(windowState.frameStyle, FrameSolid);
  EXPECT_EQ(textScreen.currentAttribute, 0x17);
}

TEST_F(ProjectScreensTest, SettingsViewShowsTheSelectedBuildModeAndItsOptions) {
  settings.c_option_d.assign("-g -DDEBUG");
  settings.asm_option_d.assign("/zd");
  settings.asm_option_r.assign("/o");
  // Selects the options whose field names end in _d; with 0 the view shows those ending in _r. The
  // word for the active mode is the bright one, 0x1F.
  settings.debug = 1;
  settings.resultmake = 1;
  textScreen.currentAttribute = 0x17;
  drawSettings();
  expectCells({
      {43, 17, "LD MODE   : ", 0x17},
      {55, 17, "DEBUG", 0x1F},
      {60, 17, " / RELEASE", 0x17},
      {40, 23, "C   OPTION   : -g -DDEBUG" + repeat(21, ' '), 0x17},
      {40, 24, "CPP OPTION   : -O1 -D", 0x17},
      {40, 25, "ASM OPTION   : /zd" + repeat(28, ' '), 0x17},
      {40, 30, "MAKE RESULT FILE : yes", 0x17},
  });

  // The toggle redraws every line in the view's own colours, whatever was set last.
  textScreen.currentAttribute = 0x70;
  toggleBuildMode();
  EXPECT_EQ(settings.debug, 0);
  // An option is written over 31 cells from column 55, blanks included: -O1 is followed by 28 of
  // them. Without that padding, the end of the longer -g -DDEBUG would stay visible after the
  // toggle.
  expectCells({
      {43, 17, "LD MODE   : DEBUG / ", 0x17},
      {63, 17, "RELEASE", 0x1F},
      {40, 23, "C   OPTION   : -O1" + repeat(28, ' '), 0x17},
      {40, 24, "CPP OPTION   : -O1" + repeat(28, ' '), 0x17},
      {40, 25, "ASM OPTION   : /o" + repeat(29, ' '), 0x17},
      {40, 30, "MAKE RESULT FILE : yes", 0x17},
  });
  toggleBuildMode();
  EXPECT_EQ(settings.debug, 1);
}

TEST_F(ProjectScreensTest, SettingsViewCutsLongValuesToTheirColumns) {
  // Thirty characters fit from column 55 to 84, so this name loses its last five. Columns 85 and
  // 86 stay blank before the border at 87. The makefile name has less room, 23 characters from
  // column 58.
  settings.projectname.assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");  // 35
  settings.c_option_r.assign(repeat(40, 'o').c_str());
  settings.makefilename.assign("A_VERY_LONG_MAKEFILE_NAME.MAK");  // 29
  drawMainScreen();
  expectCells({
      {55, 11, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 0x17},
      {85, 11, "  ", 0x17},
      {55, 23, repeat(30, 'o') + " ", 0x17},
      {58, 27, "A_VERY_LONG_MAKEFILE_NA", 0x17},
  });
  EXPECT_TRUE(rowTextIs(87, 11, "\xDB"));  // the box's right border is untouched
}

TEST_F(ProjectScreensTest, SummaryCountsTheProgramListByKind) {
  for (int i = 0; i < 12; ++i) appendEntry(("F" + std::to_string(i) + ".C").c_str());
  // CD.lib is counted with the libraries, so the kind does not depend on case. NOTES.TXT is of no
  // known kind but still counts in the total: 12 + 3 + 1 = 16.
  for (const char* name : {"PAD.LIB", "GTE.LIB", "CD.lib", "NOTES.TXT"}) appendEntry(name);
  drawSummary();
  expectCells({
      {40, 38, "TOTAL   : 16 ", 0x1F},
      {40, 39, "C       : 12 ", 0x17},
      {40, 40, "CPP     : 0  ", 0x17},
      {40, 41, "ASM     : 0  ", 0x17},
      {40, 42, "OBJ     : 0  ", 0x17},
      {40, 43, "LIBRARY : 3  ", 0x17},
      {40, 44, "UNKNOWN : 1  ", 0x17},
  });
}

// What a name dialog shows while it waits for its first key, and what it leaves behind.
TEST_F(ProjectScreensTest, NameDialogOpensOverTheScreenAndRestoresIt) {
  drawMainScreen();
  std::vector<uint8_t> before = textBufferBytes();
  // Changed after the screen was drawn and copied, so the view still shows makefile. The settings
  // line is therefore expected to differ once the dialog redraws it.
  settings.makefilename.assign("GAME.MAK");
  bool seen = false;
  atFirstKeyWait([&] {
    // Without this flag the test would pass even if the dialog never waited and the checks below
    // never ran.
    seen = true;
    EXPECT_TRUE(rowTextIs(20, 23, "\xDA" + repeat(38, '\xC4') + "\xBF"));  // its own frame
    EXPECT_TRUE(rowAttributesAre(20, 23, 40, 0x70));
    EXPECT_TRUE(rowTextIs(27, 24, "MAKEFILE NAME INPUT :"));
    EXPECT_TRUE(rowAttributesAre(27, 24, 21, 0x7F));
    EXPECT_TRUE(rowTextIs(28, 26, "GAME.MAK"));
    EXPECT_TRUE(rowAttributesAre(28, 26, 8, 0x0F));
  });
  // Queued ahead, since the dialog runs to its end inside the next call.
  display.queueKey(host::kKeyEscape);
  editMakefileName();
  EXPECT_TRUE(seen);
  EXPECT_EQ(settings.makefilename, "GAME.MAK");
  EXPECT_EQ(windowState.windowStack.count, 0);

  // Everything is as before apart from the redrawn settings line.
  std::vector<uint8_t> after = textBufferBytes();
  for (int row = 0; row < 50; ++row) {
    if (row == 27) continue;
    for (int column = 0; column < 90; ++column) {
      // A cell takes two bytes, first the character and then its colour. Column 20 of row 23 is at
      // (23 * 90 + 20) * 2 = 4180.
      std::size_t offset = static_cast<std::size_t>(row * 90 + column) * 2;
      ASSERT_EQ(after[offset], before[offset]) << screenDump(18, 22, 44, 8);
      ASSERT_EQ(after[offset + 1], before[offset + 1]) << screenDump(18, 22, 44, 8);
    }
  }
  EXPECT_TRUE(rowTextIs(41, 27, "AKE  FILE NAME : GAME.MAK" + repeat(15, ' ')));
}

struct DialogCase {
  const char* what;
  void (*dialog)();
  // A pointer to member lets one loop serve three dialogs that each store into a different
  // settings field.
  FixedText<127> ProjectSettings::*field;
  const char* stored;
  // Played as keys: \r and \t accept, \b erases one character, and \x1B gives up.
  std::string typed;
  const char* expected;
  int redrawnColumn;
  int redrawnRow;
  std::string redrawn;  // the text shown after the label
};

TEST_F(ProjectScreensTest, NameDialogsStoreWhatTheFieldHoldsWhenAccepted) {
  const std::string esc(1, '\x1B');
  // Typed letters are stored in upper case. The project dialog refuses space shooter, and 13
  // backspaces empty the field before the second try. The makefile field holds 19 characters; the
  // twentieth key is taken but not stored, and the dialog closes without Enter. The batch dialog
  // replaces what follows the last dot with bat, or adds it, and does so even after Esc. An empty
  // answer clears the project and makefile names but keeps the batch name.
  const DialogCase cases[] = {
      {"project typed", editProjectName, &ProjectSettings::projectname, "", "demo\r", "DEMO", 55,
       11, "DEMO" + repeat(16, ' ')},
      {"project Esc keeps it", editProjectName, &ProjectSettings::projectname, "OLD", "new" + esc,
       "OLD", 55, 11, "OLD "},
      {"project empty answer", editProjectName, &ProjectSettings::projectname, "OLD", "\b\b\b\r",
       "", 55, 11, repeat(20, ' ')},
      {"project Tab accepts", editProjectName, &ProjectSettings::projectname, "", "x1\t", "X1", 55,
       11, "X1 "},
      {"project name refused, then mended", editProjectName, &ProjectSettings::projectname, "",
       "space shooter\r" + std::string(13, '\b') + "shooter\r", "SHOOTER", 55, 11, "SHOOTER "},
      {"project name refused, then Esc", editProjectName, &ProjectSettings::projectname, "OLD",
       "..\\pwned\r" + esc, "OLD", 55, 11, "OLD "},
      {"makefile field full", editMakefileName, &ProjectSettings::makefilename, "",
       repeat(19, 'a') + "b", "AAAAAAAAAAAAAAAAAAA", 58, 27, repeat(19, 'A') + " "},
      {"makefile typed", editMakefileName, &ProjectSettings::makefilename, "makefile", "game.mak\r",
       "GAME.MAK", 58, 27, "GAME.MAK "},
      {"makefile empty answer", editMakefileName, &ProjectSettings::makefilename, "makefile",
       "\b\b\b\b\b\b\b\b\r", "", 58, 27, repeat(23, ' ')},
      {"batch extension replaced", editBatchName, &ProjectSettings::batchfilename, "", "make.cmd\r",
       "MAKE.bat", 58, 28, "MAKE.bat "},
      {"batch extension added", editBatchName, &ProjectSettings::batchfilename, "", "BUILD\r",
       "BUILD.bat", 58, 28, "BUILD.bat "},
      {"batch last dot only", editBatchName, &ProjectSettings::batchfilename, "", "out.x.y\r",
       "OUT.X.bat", 58, 28, "OUT.X.bat "},
      {"batch empty answer keeps the name", editBatchName, &ProjectSettings::batchfilename,
       "RUN.bat", "\b\b\b\b\b\b\b\r", "RUN.bat", 58, 28, "RUN.bat "},
      {"batch Esc applies the rule to the old name", editBatchName, &ProjectSettings::batchfilename,
       "BUILD", esc, "BUILD.bat", 58, 28, "BUILD.bat "},
      {"batch Esc with no name", editBatchName, &ProjectSettings::batchfilename, "", esc, "", 58,
       28, repeat(23, ' ')},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drawn before the stored value is set, so the screen is out of date when the dialog opens.
    // The text checked below must then come from the dialog's own redraw, also after Esc.
    drawMainScreen();
    (settings.*c.field).assign(c.stored);
    display.queueText(c.typed);
    c.dialog();
    // No key may be left over: a dialog that closed too early, for example on a refused name,
    // would leave the rest in the queue.
    EXPECT_EQ(display.keysLeft(), 0u);
    EXPECT_STREQ((settings.*c.field).c_str(), c.expected);
    EXPECT_TRUE(rowTextIs(c.redrawnColumn, c.redrawnRow, c.redrawn));
    EXPECT_EQ(windowState.windowStack.count, 0);
  }
}

// A project name is what can name the project's files: the dialog keeps its field open, with a
// short low tone, on any other.
TEST_F(ProjectScreensTest, TheProjectDialogRefusesANameThatIsNoDosName) {
  // Each breaks the rule in its own way: a blank, a path, a drive, an extension, 11 characters
  // where eight are allowed, a wildcard, and the characters of a make variable.
  const char* const refused[] = {"SPACE SHOOTER", "..\\..\\PWNED", "\\TMP\\KEEP", "C:KEEP",
                                 "GAME.V2",       "LONGERTHAN8",   "A*B",         "$(LNK)"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    drawMainScreen();
    settings.projectname.assign("OLD");
    // The display counts bells over the whole test, so each name is judged by the difference.
    int bellsBefore = display.bellCount();
    bool open = false;
    display.setWaitObserver([&, waits = 0]() mutable {
      // The second wait is the field opened again with the refused name proposed.
      if (++waits == 2 + static_cast<int>(std::strlen(name))) open = rowTextIs(28, 26, name);
    });
    // Esc has to follow, because a refused name leaves the field open and the dialog would go on
    // waiting for keys.
    display.queueText(std::string(name) + "\r" + std::string(1, '\x1B'));
    editProjectName();
    // The observer refers to variables of this loop pass, so it must be gone before they are.
    display.setWaitObserver(nullptr);
    EXPECT_EQ(display.bellCount(), bellsBefore + 1);
    EXPECT_TRUE(open);
    EXPECT_STREQ(settings.projectname.c_str(), "OLD");
    EXPECT_EQ(windowState.windowStack.count, 0);
  }
}

// A name longer than the field (from trpsx.ini or a makefile) stays inside the dialog and the
// settings view, and the screen behind the dialog comes back whole.
TEST_F(ProjectScreensTest, ALongNameStaysInsideTheDialogAndTheView) {
  settings.projectname.assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");  // 35
  drawMainScreen();
  std::vector<uint8_t> before = textBufferBytes();
  // The field is 19 cells wide, columns 28 to 46, and shows the name up to S. From column 47 to 58
  // the dialog's own colour must be intact, and its frame follows at 59.
  atFirstKeyWait([&] {
    EXPECT_TRUE(rowTextIs(28, 26, "ABCDEFGHIJKLMNOPQRS "));
    EXPECT_TRUE(rowAttributesAre(28, 26, 19, 0x0F));
    EXPECT_TRUE(rowAttributesAre(47, 26, 12, 0x70)) << "the dialog's own cells after the field";
  });
  display.queueKey(host::kKeyEscape);
  editProjectName();
  // The whole buffer can be compared here, because Esc keeps the name and the redrawn settings
  // line comes out the same as before.
  EXPECT_EQ(textBufferBytes(), before);
  EXPECT_TRUE(rowTextIs(55, 11, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234  \xDB"));
}

TEST_F(ProjectScreensTest, AboutBoxShowsOverTheScreenUntilAKeyAndRestoresEveryCell) {
  drawMainScreen();
  std::vector<uint8_t> before = textBufferBytes();
  bool seen = false;
  atFirstKeyWait([&] {
    seen = true;
    EXPECT_TRUE(rowTextIs(14, 15, "\xC9" + repeat(54, '\xCD') + "\xBB"));
    EXPECT_TRUE(rowTextIs(14, 32, "\xC8" + repeat(54, '\xCD') + "\xBC"));
    EXPECT_TRUE(rowTextIs(16, 17, "TRELVAN Ver 1.4 by the TRELVAN team"));
    EXPECT_TRUE(rowAttributesAre(16, 17, 35, 0x71));
    EXPECT_TRUE(rowTextIs(16, 19, "Thank You for using TR !!"));
    EXPECT_TRUE(rowAttributesAre(16, 19, 25, 0x70));
    EXPECT_TRUE(rowTextIs(16, 21, "Special Thanks To"));
    EXPECT_TRUE(rowAttributesAre(16, 21, 17, 0x75));
    // The credit lines stay inside the frame.
    for (int row : {23, 24, 26, 28, 29, 30}) {
      // Each credit line must start at column 16, and the frame's right side at column 69 must not
      // be overwritten by a line that is too long.
      EXPECT_NE(getCellChar(16, static_cast<int16_t>(row)), ' ') << "row " << row;
      EXPECT_TRUE(rowTextIs(69, row, "\xBA")) << "row " << row;
    }
    EXPECT_EQ(getCellAttribute(15, 33), 0x07);  // the shadow
  });
  display.queueKey(host::kKeyF1);  // a key without a character ends it too
  display.queueKey(host::kKeyF1);
  showAbout();
  EXPECT_TRUE(seen);
  EXPECT_EQ(display.keysLeft(), 1u);  // exactly one key was taken
  EXPECT_EQ(textBufferBytes(), before);
  // The cells come back but the drawing state does not: the double frame and colour 0x70 remain
  // set. Whatever draws next has to choose its own, as the settings view does after a toggle.
  EXPECT_EQ(windowState.frameStyle, FrameDouble);
  EXPECT_EQ(textScreen.currentAttribute, 0x70);
}

}  // namespace
