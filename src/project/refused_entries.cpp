// The window that names the makefile's entries left out when it was read back.

#include "config/makefile_reader.h"
#include "project/project_screens.h"
#include "screen/colour_text.h"
#include "screen/key_wait.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

void showRefusedEntries() {
  if (refusedEntries.count == 0) return;
  const SaveWindowColours& c = palette().saveWindows;  // a failure window, as a save's
  hideCursor();
  textScreen.currentAttribute = c.window;
  windowState.frameStyle = FrameSingle;
  bool shown = openWindow(15, 22, 60, 7, c.window, BoxFrameShadow) == 0;
  if (shown) {
    printAt(18, 23, "`%02x<MAKEFILE ENTRY LEFT OUT>", c.heading);
    printAt(18, 24, "`%02x\"%.40s\" holds a blank: no DOS name", c.window,
            refusedEntries.names[0].c_str());
    if (refusedEntries.count > 1) {
      printAt(18, 25, "`%02xand %d more", c.window, refusedEntries.count - 1);
    }
    printAt(18, 27, "`%02xPress any key.", c.window);
  }
  tone(300, 10000);
  if (shown) {
    waitForAnyKey();
    closeWindow();
  }
}
