/*
 * Asks on the screen whether a missing include file is to be skipped, sounding two tones before it
 * waits for the answer.
 */
#include "save_screen/skip_prompt.h"

#include "screen/colour_text.h"
#include "screen/key_wait.h"
#include "screen/palettes.h"
#include "screen/text_fit.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

bool askSkipFile(const char* path) {
  hideCursor();
  const PromptColours& c = palette().prompts;
  textScreen.currentAttribute = c.frame;
  windowState.frameStyle = FrameDouble;
  bool shown = openWindow(30, 10, 36, 6, c.ground, BoxFrameShadow) == 0;
  tone(1000, 6000);
  // The pause keeps the two tones apart.
  biosWait(3000);
  tone(1000, 6000);
  if (shown) {
    FixedText<18> name;
    fitByEnd(name, path, 17);  // the line's 33 cells less " is not found in"
    printAt(32, 12, "`%02x%s`%02x is not found in", c.name, name.c_str(), c.text);
    printAt(32, 13, "target directory.");
    printAt(32, 14, "Are you skip this file ? (Y/N)");
  }
  // The answer is awaited even when the window did not open; only the drawing and closing depend
  // on it.
  bool skip = waitForYesOrNo();
  if (shown) closeWindow();
  return skip;
}
