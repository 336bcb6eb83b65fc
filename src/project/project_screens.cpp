// The main screen with its settings view and file summary, and the build-mode toggle.

#include "project/project_screens.h"

#include <cstring>

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/file_kinds.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "project/key_bindings.h"
#include "project/location_line.h"
#include "project/program_list_operations.h"
#include "screen/colour_text.h"
#include "screen/palettes.h"
#include "screen/screen_box.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

// Paints the main screen from the settings, the list state and the palette, and tells which
// control lies under a clicked cell. Drawing and hit testing share the position constants below,
// so a control moves for both at once. drawMainScreen lays the ground, then the boxes, then the
// texts, while the smaller draw functions repaint one part after a change. Boxes take their frame
// from windowState.frameStyle, which carries over from one function to the next. The full draw
// also paints over the location row, so drawLocationLine has to come after it.
constexpr uint8_t kSolidBlock = 219;
constexpr uint8_t kLightShade = 176;
constexpr uint8_t kRightTriangle = 16;
constexpr int16_t kScreenWidth = 90;
constexpr int16_t kInfoColumn = 40;

constexpr ScreenBox kFileSpecBox = {1, 4, 86, 3};
constexpr ScreenBox kSettingsBox = {37, 9, 51, 25};
// The three buttons cover columns 65 to 84 and start at rows 36, 40 and 44, with one free row
// between them.
constexpr int16_t kButtonColumn = 65;
constexpr int16_t kFirstButtonRow = 36;
constexpr int16_t kButtonStep = 4;  // rows from one button's box to the next
constexpr int16_t kButtonWidth = 20;
constexpr int16_t kButtonHeight = 3;
constexpr int16_t kPresetRow = 48;
// Column 25 is the first cell after the 25-cell caption of that row. Five presets of 13 cells then
// end at column 89, the last of the screen.
constexpr int16_t kFirstPresetColumn = 25;
constexpr int16_t kPresetCells = 13;
constexpr int16_t kHelpRow = 49;
// These four settings rows have names because controlAt tests them too; the rows that drawSettings
// gives as plain numbers do not answer to a click.
constexpr int16_t kProjectNameRow = 11;
constexpr int16_t kBuildModeRow = 17;
constexpr int16_t kMakefileNameRow = 27;
constexpr int16_t kBatchFileNameRow = 28;
constexpr int16_t kLocationColumn = 1;
constexpr int16_t kLocationRow = 8;  // the shaded row above the panels

// Number is 0 to 2, from the top: button 2 has its box at row 44 and its label at row 45.
ScreenBox buttonBox(int16_t number) {
  return {kButtonColumn, static_cast<int16_t>(kFirstButtonRow + kButtonStep * number), kButtonWidth,
          kButtonHeight};
}

// A button's label, inside its frame.
int16_t labelColumn() { return kButtonColumn + 1; }
int16_t labelRow(int16_t number) { return static_cast<int16_t>(buttonBox(number).row + 1); }

const MainScreenColours& colours() { return palette().mainScreen; }

// Draws the frames alone, not the lists in them. The loop relies on the panel numbers being
// consecutive from FileListPanel to DirectoryBoxPanel.
void drawPanelBoxes() {
  textScreen.currentAttribute = colours().box;
  windowState.frameStyle = FrameSingle;
  for (int16_t number = FileListPanel; number <= DirectoryBoxPanel; ++number) {
    const ScreenBox& frame = panelFrame(number);
    drawBox(frame.column, frame.row, frame.width, frame.height, colours().box, BoxFrameShadow);
  }
}

void drawFileSpecBar() {
  const MainScreenColours& c = colours();
  windowState.frameStyle = FrameSolid;
  textScreen.currentAttribute = c.box;
  drawBox(kFileSpecBox.column, kFileSpecBox.row, kFileSpecBox.width, kFileSpecBox.height,
          c.fileSpecBox, BoxFrameShadow);
  // The caption up to the bracket takes 13 cells from column 2, so the field starts at column 15.
  // drawFileSpec repaints it there; change the caption and that column must change with it.
  printAt(2, 5, "`%02xF`%02xile Spec : [`%02x%-70s`%02x]", c.captionHotKey, c.caption,
          c.fileSpecField, fileListState.fileSpec.c_str(), c.caption);
}

// The buttons' boxes take the frame of the file-spec bar drawn before them.
void drawButtons() {
  const MainScreenColours& c = colours();
  for (int16_t i = 0; i < 3; ++i) {
    ScreenBox box = buttonBox(i);
    drawBox(box.column, box.row, box.width, box.height, c.box, BoxFrameShadow);
  }
  // Each label is 18 cells, the box width of 20 less its two frame cells; the blanks before the
  // closing bracket keep it so.
  printAt(labelColumn(), labelRow(0), "`%02x[ `%02xT`%02xo Top of List ]", c.caption,
          c.captionHotKey, c.caption);
  printAt(labelColumn(), labelRow(1), "`%02x[ `%02xC`%02xlear List     ]", c.caption,
          c.captionHotKey, c.caption);
  printAt(labelColumn(), labelRow(2), "`%02x[ `%02xS`%02xave & E`%02xx`%02xit    ]", c.caption,
          c.captionHotKey, c.caption, c.captionHotKey, c.caption);
}

void drawHelpLines() {
  const MainScreenColours& c = colours();
  printAt(0, kPresetRow, "`%02x[ALT+NUMBER : FileSpec]  ", c.box);
  // Padded to the full 90 columns, so that the help line's colour runs to the right edge.
  printAt(0, kHelpRow, "`%02x%-90s", c.helpLine, helpLine().c_str());
  // One preset is a digit, a colon, ten cells of text and a blank: 13 cells, as kPresetCells says.
  // A longer file spec is cut to ten here, in the display only.
  for (int16_t i = 0; i < 5; ++i) {
    printAt(static_cast<int16_t>(kFirstPresetColumn + kPresetCells * i), kPresetRow,
            "`%02x%d:`%02x%-10.10s ", c.presetNumber, i + 1, c.box, settings.alt[i].c_str());
  }
}

// Any value of settings.debug but 0 counts as debug. The result points into the option itself, not
// to a copy.
const char* shownOption(const FixedText<127>& debugOption, const FixedText<127>& releaseOption) {
  return settings.debug != 0 ? debugOption.c_str() : releaseOption.c_str();
}

}  // namespace

void drawMainScreen() {
  const MainScreenColours& c = colours();
  for (int16_t row = 0; row < 3; ++row) hRun(0, row, kScreenWidth, kSolidBlock, c.titleBar);
  printAt(20, 1, "`%02xPSX C/C++ TRELVAN Ver 1.4 by the TRELVAN team", c.title);
  for (int16_t row = 3; row < 50; ++row) hRun(0, row, kScreenWidth, kLightShade, c.background);
  putCell(18, 26, kRightTriangle, c.background);

  drawPanelBoxes();
  drawFileSpecBar();
  drawButtons();

  // No frame style is set for the two boxes below: they take the solid one that drawFileSpecBar
  // left. Drawn straight after drawPanelBoxes they would get single frames.
  textScreen.currentAttribute = c.box;
  drawBox(kSettingsBox.column, kSettingsBox.row, kSettingsBox.width, kSettingsBox.height, c.box,
          BoxFrameShadow);
  // A bar across the full width of the settings box, under the project name. It must follow the
  // box, which would paint over it.
  hRun(37, 13, 51, kSolidBlock, c.box);
  drawBox(37, 36, 22, 11, c.box, BoxFrameShadow);

  // These write inside boxes already drawn, and the summary's title goes on the top row of its
  // box, so the boxes have to come first.
  drawSettings();
  drawSummary();
  drawHelpLines();
}

// Works out the whole row in memory, then writes just the cells that differ from the screen. A
// call with nothing changed writes nothing.
void drawLocationLine() {
  LocationFacts facts;
  facts.focus = listPanelState.focus;
  facts.directory = fileListState.currentDirectoryInfo.currentDirectory.c_str();
  facts.nonDosNames = fileListState.currentDirectoryInfo.nonDosNames;
  // After clearList the cursor is -1: entry then stays nullptr, and with the focus on the Program
  // List the line is bare ground.
  int16_t cursor = listPanelState.programList.cursor;
  if (cursor >= 0 && cursor < settings.programcount) {
    facts.entry = programList.entries[cursor].c_str();
  }
  facts.startDirectory = startPlace.startDirectory.c_str();
  LocationText text = locationText(facts, kLocationCells);

  // The cells as they are to be: the shaded ground, the texts each with a blank either side.
  const MainScreenColours& c = colours();
  uint8_t characters[kLocationCells];
  uint8_t attributes[kLocationCells];
  // Starting from bare ground clears what a longer text left behind.
  for (int16_t i = 0; i < kLocationCells; ++i) {
    characters[i] = kLightShade;
    attributes[i] = c.background;
  }
  int16_t next = 0;
  // Counting from -1 to length adds the blank at both ends: "C:\GAME" fills 9 cells, and the note
  // then starts at cell 10. The test on next keeps the writes inside the arrays.
  auto put = [&](const char* shown, uint8_t attribute) {
    auto length = static_cast<int16_t>(std::strlen(shown));
    for (int16_t i = -1; i <= length && next < kLocationCells; ++i, ++next) {
      characters[next] = i >= 0 && i < length ? static_cast<uint8_t>(shown[i]) : ' ';
      attributes[next] = attribute;
    }
  };
  if (!text.place.empty()) put(text.place.c_str(), c.location);
  if (!text.note.empty()) {
    ++next;  // one cell of ground between them
    put(text.note.c_str(), c.locationNote);
  }
  for (int16_t i = 0; i < kLocationCells; ++i) {
    auto column = static_cast<int16_t>(kLocationColumn + i);
    if (getCellChar(column, kLocationRow) != characters[i] ||
        getCellAttribute(column, kLocationRow) != attributes[i]) {
      putCell(column, kLocationRow, characters[i], attributes[i]);
    }
  }
}

void drawFileSpec() {
  printAt(15, 5, "`%02x%-70s", colours().fileSpecField, fileListState.fileSpec.c_str());
}

// Rewrites all the rows, whichever value changed. Names and options are cut and padded to a fixed
// width, so a short one wipes the longer one before it: the project name always fills columns 55
// to 84.
void drawSettings() {
  const MainScreenColours& c = colours();
  printAt(kInfoColumn, kProjectNameRow, "`%02xPROJECT `%02xN`%02xAME : %-30.30s", c.box,
          c.boxHotKey, c.box, settings.projectname.c_str());
  printAt(kInfoColumn, 15, "`%02xLINK SYSTEM  : %-30.30s", c.box, settings.linkersystem.c_str());
  printAt(kInfoColumn, 19, "`%02xC   COMPILER : %-30.30s", c.box, settings.c_compiler.c_str());
  printAt(kInfoColumn, 20, "`%02xCPP COMPILER : %-30.30s", c.box, settings.cpp_compiler.c_str());
  printAt(kInfoColumn, 21, "`%02xASM COMPILER : %-30.30s", c.box, settings.asm_compiler.c_str());
  printAt(kInfoColumn, kMakefileNameRow, "`%02xM`%02xAKE  FILE NAME : %-23.23s", c.boxHotKey, c.box,
          settings.makefilename.c_str());
  printAt(kInfoColumn, kBatchFileNameRow, "`%02xB`%02xATCH FILE NAME : %-23.23s", c.boxHotKey,
          c.box, settings.batchfilename.c_str());
  bool debug = settings.debug != 0;
  // Exactly one of the two words is highlighted, by the same test that picks the options below.
  printAt(kInfoColumn, kBuildModeRow,
          "`%02xBU`%02xI`%02xLD MODE   : `%02xDEBUG`%02x / `%02xRELEASE", c.box, c.boxHotKey, c.box,
          debug ? c.boxHighlight : c.box, c.box, debug ? c.box : c.boxHighlight);
  printAt(kInfoColumn, 23, "`%02xC   OPTION   : %-31.30s", c.box,
          shownOption(settings.c_option_d, settings.c_option_r));
  printAt(kInfoColumn, 24, "`%02xCPP OPTION   : %-31.30s", c.box,
          shownOption(settings.cpp_option_d, settings.cpp_option_r));
  printAt(kInfoColumn, 25, "`%02xASM OPTION   : %-31.30s", c.box,
          shownOption(settings.asm_option_d, settings.asm_option_r));
  printAt(kInfoColumn, 30, "`%02xMAKE RESULT FILE : %s", c.box,
          settings.resultmake != 0 ? "yes" : "no");
}

void drawSummary() {
  const MainScreenColours& c = colours();
  printAt(kInfoColumn, 36, "`%02x[ FILE SUMMARY ]", c.caption);
  // Three cells are enough for the list's limit of 250, and the padding clears the old digit when
  // 10 becomes 9.
  printAt(kInfoColumn, 38, "`%02xTOTAL   : %-3d", c.boxHighlight, settings.programcount);
  // In the order of FileKind, whose values 0 to 5 index the labels and the counters and give rows
  // 39 to 44. A new kind needs its label at the same place.
  const char* const labels[6] = {"C      ", "CPP    ", "ASM    ", "OBJ    ", "LIBRARY", "UNKNOWN"};
  for (int16_t kind = KindC; kind <= KindUnknown; ++kind) {
    printAt(kInfoColumn, static_cast<int16_t>(39 + kind), "`%02x%s : %-3d", c.box, labels[kind],
            settings.kindcount[kind]);
  }
}

// Redraws all the settings because the three option rows change with the mode. The change is made
// in memory; nothing is saved here.
void toggleBuildMode() {
  settings.debug = settings.debug == 0 ? 1 : 0;
  drawSettings();
}

// The areas do not overlap, so the order of the tests does not matter. preset is written for
// kPreset alone and otherwise keeps the caller's value.
ScreenControl controlAt(int16_t column, int16_t row, int16_t& preset) {
  // In the order of the button numbers, which must match the labels in drawButtons.
  const ScreenControl buttons[3] = {ScreenControl::kToTopOfList, ScreenControl::kClearList,
                                    ScreenControl::kSaveAndExit};
  for (int16_t i = 0; i < 3; ++i) {
    if (buttonBox(i).holds(column, row)) return buttons[i];
  }
  if (kFileSpecBox.holds(column, row)) return ScreenControl::kFileSpec;
  // A settings row counts across the box, inside its frame.
  if (column > kSettingsBox.column && column < kSettingsBox.column + kSettingsBox.width - 1) {
    if (row == kProjectNameRow) return ScreenControl::kProjectName;
    if (row == kBuildModeRow) return ScreenControl::kBuildMode;
    if (row == kMakefileNameRow) return ScreenControl::kMakefileName;
    if (row == kBatchFileNameRow) return ScreenControl::kBatchFileName;
  }
  if (row == kPresetRow && column >= kFirstPresetColumn &&
      column < kFirstPresetColumn + 5 * kPresetCells) {
    // Counts from 0, as settings.alt does: column 40 gives 15 / 13 = 1, the preset shown as "2:".
    // The blank after a preset belongs to it.
    preset = static_cast<int16_t>((column - kFirstPresetColumn) / kPresetCells);
    return ScreenControl::kPreset;
  }
  // The help line is drawn from column 0, so the span found in it is already in screen columns.
  int16_t aboutColumn = 0;
  int16_t aboutCells = 0;
  if (row == kHelpRow && helpLineSpan(About, aboutColumn, aboutCells) && column >= aboutColumn &&
      column < aboutColumn + aboutCells) {
    return ScreenControl::kAbout;
  }
  return ScreenControl::kNone;
}
