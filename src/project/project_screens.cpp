// The main screen with its settings view and file summary, and the build-mode toggle.

#include "project/project_screens.h"

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/settings.h"
#include "project/program_list.h"
#include "screen/color_text.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t kSolidBlock = 219;
constexpr uint8_t kLightShade = 176;
constexpr uint8_t kRightTriangle = 16;
constexpr int16_t kScreenWidth = 90;
constexpr int16_t kInfoColumn = 40;

void drawPanelBoxes() {
  currentAttribute = 0x17;
  frameStyle = FrameSingle;
  for (int16_t number = FileListPanel; number <= DirectoryBoxPanel; ++number) {
    const PanelFrame& frame = panelFrame(number);
    drawBox(frame.column, frame.row, frame.width, frame.height, 0x17, BoxFrameShadow);
  }
}

void drawFileSpecBar() {
  frameStyle = FrameSolid;
  currentAttribute = 0x17;
  drawBox(1, 4, 86, 3, 0x0F, BoxFrameShadow);
  printAt(2, 5, "`74F`70ile Spec : [%-70s]", fileSpec.c_str());
}

void drawButtons() {
  const char* const labels[3] = {
      "`70[ `74T`70o Top of List ]",
      "`70[ `74C`70lear List     ]",
      "`70[ `74S`70ave & E`74x`70it    ]",
  };
  for (int16_t i = 0; i < 3; ++i) {
    int16_t row = static_cast<int16_t>(36 + 4 * i);
    drawBox(65, row, 20, 3, 0x17, BoxFrameShadow);
    printColourText(66, static_cast<int16_t>(row + 1), labels[i]);
  }
}

void drawHelpLines() {
  printAt(0, 48, "`17[ALT+NUMBER : FileSpec]  ");
  printAt(0, 49, "`70%-90s", "[TAB:Select] [ENTER:Add/Del] [F10:ABOUT] [ALT+RED KEY:Hot Key]");
  for (int16_t i = 0; i < 5; ++i) {
    printAt(static_cast<int16_t>(25 + 13 * i), 48, "`12%d:`17%-10.10s ", i + 1,
            settings.alt[i].c_str());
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
  drawBox(37, 9, 51, 25, 0x17, BoxFrameShadow);
  hRun(37, 13, 51, kSolidBlock, 0x17);
  drawBox(37, 36, 22, 11, 0x17, BoxFrameShadow);

  drawSettings();
  drawSummary();
  drawHelpLines();
}

void drawFileSpec() { printAt(15, 5, "`70%-70s", fileSpec.c_str()); }

void drawSettings() {
  printAt(kInfoColumn, 11, "`17PROJECT `14N`17AME : %-30.30s", settings.projectname.c_str());
  printAt(kInfoColumn, 15, "`17LINK SYSTEM  : %-30.30s", settings.linkersystem.c_str());
  printAt(kInfoColumn, 19, "`17C   COMPILER : %-30.30s", settings.c_compiler.c_str());
  printAt(kInfoColumn, 20, "`17CPP COMPILER : %-30.30s", settings.cpp_compiler.c_str());
  printAt(kInfoColumn, 21, "`17ASM COMPILER : %-30.30s", settings.asm_compiler.c_str());
  printAt(kInfoColumn, 27, "`14M`17AKE  FILE NAME : %-23.23s", settings.makefilename.c_str());
  printAt(kInfoColumn, 28, "`14B`17ATCH FILE NAME : %-23.23s", settings.batchfilename.c_str());
  if (settings.debug != 0) {
    printAt(kInfoColumn, 17, "`17BU`14I`17LD MODE   : `1fDEBUG`17 / `17RELEASE");
  } else {
    printAt(kInfoColumn, 17, "`17BU`14I`17LD MODE   : `17DEBUG`17 / `1fRELEASE");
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
