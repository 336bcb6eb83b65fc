#include "save_screen/skip_prompt.h"

#include "screen/color_text.h"
#include "screen/key_wait.h"
#include "screen/text_fit.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

bool askSkipFile(const char* path) {
  hideCursor();
  currentAttribute = 0x70;
  frameStyle = FrameDouble;
  bool shown = openWindow(30, 10, 36, 6, 0x73, BoxFrameShadow) == 0;
  tone(1000, 6000);
  biosWait(3000);
  tone(1000, 6000);
  if (shown) {
    FixedText<18> name;
    fitByEnd(name, path, 17);  // the line's 33 cells less " is not found in"
    printAt(32, 12, "`17%s`70 is not found in", name.c_str());
    printAt(32, 13, "target directory.");
    printAt(32, 14, "Are you skip this file ? (Y/N)");
  }
  bool skip = waitForYesOrNo();
  if (shown) closeWindow();
  return skip;
}
