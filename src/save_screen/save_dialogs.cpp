#include "save_screen/save_dialogs.h"

#include "screen/color_text.h"
#include "screen/key_wait.h"
#include "screen/text_fit.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

bool askReplaceMakefile(const char* makefileName) {
  hideCursor();
  currentAttribute = 0x70;
  frameStyle = FrameDouble;
  bool shown = openWindow(18, 10, 54, 6, 0x73, BoxFrameShadow) == 0;
  if (shown) {
    FixedText<24> name;
    fitByEnd(name, makefileName, 22);  // the line's 50 cells less " was not written by TRELVAN."
    printAt(20, 12, "`17%s`70 was not written by TRELVAN.", name.c_str());
    printAt(20, 13, "Replace it ? (Y/N)");
  }
  bool replace = waitForYesOrNo();
  if (shown) closeWindow();
  return replace;
}

void showSaveFailure(const SaveResult& result) {
  currentAttribute = 0x70;
  frameStyle = FrameSingle;  // the window's own, whatever the one drawn before used
  bool shown = openWindow(15, 22, 60, 7, 0x70, BoxFrameShadow) == 0;
  if (shown) {
    // Cut to the window's inner width, so that nothing is drawn outside what it restores.
    const char* name = result.failedName.empty() ? "(no name)" : result.failedName.c_str();
    FixedText<40> shownName;
    fitByEnd(shownName, name, 39);
    printAt(18, 23, "`74<SAVE FAILED>");
    printAt(18, 24, "`70%s %s",
            result.outcome == CannotEnter ? "Could not enter" : "Could not write",
            shownName.c_str());
    printAt(18, 25, "`70%.55s", result.reason.c_str());
    printAt(18, 27, "`70Press any key.");
  }
  tone(300, 10000);
  if (shown) {
    waitForAnyKey();
    closeWindow();
  }
}
