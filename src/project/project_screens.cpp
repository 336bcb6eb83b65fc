// The main screen with its settings view and file summary, and the build-mode toggle.

#include "project/project_screens.h"

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/settings.h"
#include "project/key_bindings.h"
#include "project/program_list.h"
#include "screen/color_text.h"
#include "screen/screen_box.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t kSolidBlock = 219;
constexpr uint8_t kLightShade = 176;
constexpr uint8_t kRightTriangle = 16;
constexpr int16_t kScreenWidth = 90;
constexpr int16_t kInfoColumn = 40;

constexpr ScreenBox kFileSpecBox = {1, 4, 86, 3};
constexpr ScreenBox kSettingsBox = {37, 9, 51, 25};
constexpr int16_t kButtonColumn = 65;
constexpr int16_t kFirstButtonRow = 36;
constexpr int16_t kButtonStep = 4;  // rows from one button's box to the next
constexpr int16_t kButtonWidth = 20;
constexpr int16_t kButtonHeight = 3;
constexpr int16_t kPresetRow = 48;
constexpr int16_t kFirstPresetColumn = 25;
constexpr int16_t kPresetCells = 13;
constexpr int16_t kHelpRow = 49;
constexpr int16_t kProjectNameRow = 11;
constexpr int16_t kBuildModeRow = 17;
constexpr int16_t kMakefileNameRow = 27;
constexpr int16_t kBatchFileNameRow = 28;

ScreenBox buttonBox(int16_t number) {
  return {kButtonColumn, static_cast<int16_t>(kFirstButtonRow + kButtonStep * number), kButtonWidth,
          kButtonHeight};
}

void drawPanelBoxes() {
  currentAttribute = 0x17;
  frameStyle = FrameSingle;
  for (int16_t number = FileListPanel; number <= DirectoryBoxPanel; ++number) {
    const ScreenBox& frame = panelFrame(number);
    drawBox(frame.column, frame.row, frame.width, frame.height, 0x17, BoxFrameShadow);
  }
}

void drawFileSpecBar() {
  frameStyle = FrameSolid;
  currentAttribute = 0x17;
  drawBox(kFileSpecBox.column, kFileSpecBox.row, kFileSpecBox.width, kFileSpecBox.height, 0x0F,
          BoxFrameShadow);
  printAt(2, 5, "`74F`70ile Spec : [%-70s]", fileSpec.c_str());
}

void drawButtons() {
  const char* const labels[3] = {
      "`70[ `74T`70o Top of List ]",
      "`70[ `74C`70lear List     ]",
      "`70[ `74S`70ave & E`74x`70it    ]",
  };
  for (int16_t i = 0; i < 3; ++i) {
    ScreenBox box = buttonBox(i);
    drawBox(box.column, box.row, box.width, box.height, 0x17, BoxFrameShadow);
    printColourText(static_cast<int16_t>(box.column + 1), static_cast<int16_t>(box.row + 1),
                    labels[i]);
  }
}

void drawHelpLines() {
  printAt(0, kPresetRow, "`17[ALT+NUMBER : FileSpec]  ");
  printAt(0, kHelpRow, "`70%-90s", helpLine().c_str());
  for (int16_t i = 0; i < 5; ++i) {
    printAt(static_cast<int16_t>(kFirstPresetColumn + kPresetCells * i), kPresetRow,
            "`12%d:`17%-10.10s ", i + 1, settings.alt[i].c_str());
  }
}

const char* shownOption(const FixedText<127>& debugOption, const FixedText<127>& releaseOption) {
  return settings.debug != 0 ? debugOption.c_str() : releaseOption.c_str();
}

}  // namespace

void drawMainScreen() {
  for (int16_t row = 0; row < 3; ++row) hRun(0, row, kScreenWidth, kSolidBlock, 0x07);
  printAt(20, 1, "`75PSX C/C++ TRELVAN Ver 1.4 by the TRELVAN team");
  for (int16_t row = 3; row < 50; ++row) hRun(0, row, kScreenWidth, kLightShade, 0x0F);
  putCell(18, 26, kRightTriangle, 0x0F);

  drawPanelBoxes();
  drawFileSpecBar();
  drawButtons();

  currentAttribute = 0x17;
  drawBox(kSettingsBox.column, kSettingsBox.row, kSettingsBox.width, kSettingsBox.height, 0x17,
          BoxFrameShadow);
  hRun(37, 13, 51, kSolidBlock, 0x17);
  drawBox(37, 36, 22, 11, 0x17, BoxFrameShadow);

  drawSettings();
  drawSummary();
  drawHelpLines();
}

void drawFileSpec() { printAt(15, 5, "`70%-70s", fileSpec.c_str()); }

void drawSettings() {
  printAt(kInfoColumn, kProjectNameRow, "`17PROJECT `14N`17AME : %-30.30s",
          settings.projectname.c_str());
  printAt(kInfoColumn, 15, "`17LINK SYSTEM  : %-30.30s", settings.linkersystem.c_str());
  printAt(kInfoColumn, 19, "`17C   COMPILER : %-30.30s", settings.c_compiler.c_str());
  printAt(kInfoColumn, 20, "`17CPP COMPILER : %-30.30s", settings.cpp_compiler.c_str());
  printAt(kInfoColumn, 21, "`17ASM COMPILER : %-30.30s", settings.asm_compiler.c_str());
  printAt(kInfoColumn, kMakefileNameRow, "`14M`17AKE  FILE NAME : %-23.23s",
          settings.makefilename.c_str());
  printAt(kInfoColumn, kBatchFileNameRow, "`14B`17ATCH FILE NAME : %-23.23s",
          settings.batchfilename.c_str());
  if (settings.debug != 0) {
    printAt(kInfoColumn, kBuildModeRow, "`17BU`14I`17LD MODE   : `1fDEBUG`17 / `17RELEASE");
  } else {
    printAt(kInfoColumn, kBuildModeRow, "`17BU`14I`17LD MODE   : `17DEBUG`17 / `1fRELEASE");
  }
  printAt(kInfoColumn, 23, "`17C   OPTION   : %-31.30s",
          shownOption(settings.c_option_d, settings.c_option_r));
  printAt(kInfoColumn, 24, "`17CPP OPTION   : %-31.30s",
          shownOption(settings.cpp_option_d, settings.cpp_option_r));
  printAt(kInfoColumn, 25, "`17ASM OPTION   : %-31.30s",
          shownOption(settings.asm_option_d, settings.asm_option_r));
  printAt(kInfoColumn, 30, "`17MAKE RESULT FILE : %s", settings.resultmake != 0 ? "yes" : "no");
}

void drawSummary() {
  printAt(kInfoColumn, 36, "`70[ FILE SUMMARY ]");
  printAt(kInfoColumn, 38, "`1FTOTAL   : %-3d", settings.programcount);
  const char* const formats[6] = {
      "`17C       : %-3d", "`17CPP     : %-3d", "`17ASM     : %-3d",
      "`17OBJ     : %-3d", "`17LIBRARY : %-3d", "`17UNKNOWN : %-3d",
  };
  for (int16_t kind = KindC; kind <= KindUnknown; ++kind) {
    printAt(kInfoColumn, static_cast<int16_t>(39 + kind), formats[kind], settings.kindcount[kind]);
  }
}

void toggleBuildMode() {
  settings.debug = settings.debug == 0 ? 1 : 0;
  drawSettings();
}

ScreenControl controlAt(int16_t column, int16_t row, int16_t& preset) {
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
    preset = static_cast<int16_t>((column - kFirstPresetColumn) / kPresetCells);
    return ScreenControl::kPreset;
  }
  int16_t aboutColumn = 0;
  int16_t aboutCells = 0;
  if (row == kHelpRow && helpLineSpan(About, aboutColumn, aboutCells) && column >= aboutColumn &&
      column < aboutColumn + aboutCells) {
    return ScreenControl::kAbout;
  }
  return ScreenControl::kNone;
}
