#include "save_screen/save_dialogs.h"

#include <cstring>

#include "screen/colour_text.h"
#include "screen/key_wait.h"
#include "screen/palettes.h"
#include "screen/text_fit.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

bool askReplaceMakefile(const char* makefileName) {
  hideCursor();
  const PromptColours& c = palette().prompts;
  textScreen.currentAttribute = c.frame;
  windowState.frameStyle = FrameDouble;
  bool shown = openWindow(18, 10, 54, 6, c.ground, BoxFrameShadow) == 0;
  if (shown) {
    FixedText<24> name;
    fitByEnd(name, makefileName, 22);  // the line's 50 cells less " was not written by TRELVAN."
    printAt(20, 12, "`%02x%s`%02x was not written by TRELVAN.", c.name, name.c_str(), c.text);
    printAt(20, 13, "Replace it ? (Y/N)");
  }
  bool replace = waitForYesOrNo();
  if (shown) closeWindow();
  return replace;
}

namespace {

constexpr std::size_t kReasonWidth = 55;

// The reason on two rows of the window, broken at a blank where the first is full: a link's
// target is a host path, longer than one row leaves room for.
void printReason(const char* reason, uint8_t attribute) {
  std::size_t length = std::strlen(reason);
  std::size_t cut = length;
  if (length > kReasonWidth) {
    cut = kReasonWidth;
    while (cut > 0 && reason[cut] != ' ') --cut;
    if (cut == 0) cut = kReasonWidth;
  }
  printAt(18, 25, "`%02x%.*s", attribute, static_cast<int>(cut), reason);
  const char* rest = reason + cut;
  while (*rest == ' ') ++rest;
  if (*rest != '\0') printAt(18, 26, "`%02x%.55s", attribute, rest);
}

}  // namespace

void showSaveFailure(const SaveResult& result) {
  const SaveWindowColours& c = palette().saveWindows;
  textScreen.currentAttribute = c.window;
  windowState.frameStyle = FrameSingle;  // the window's own, whatever the one drawn before used
  bool shown = openWindow(15, 22, 60, 7, c.window, BoxFrameShadow) == 0;
  if (shown) {
    // Cut to the window's inner width, so that nothing is drawn outside what it restores.
    const char* name = result.failedName.empty() ? "(no name)" : result.failedName.c_str();
    FixedText<40> shownName;
    fitByEnd(shownName, name, 39);
    printAt(18, 23, "`%02x<SAVE FAILED>", c.heading);
    if (result.outcome == BadProjectName) {
      printAt(18, 24, "`%02xThe project name %.38s", c.window, shownName.c_str());
      printAt(18, 25, "`%02xis no DOS name: %.39s", c.window, result.reason.c_str());
    } else {
      printAt(18, 24, "`%02x%s %s", c.window,
              result.outcome == CannotEnter ? "Could not enter" : "Could not write",
              shownName.c_str());
      printReason(result.reason.c_str(), c.window);
    }
    printAt(18, 27, "`%02xPress any key.", c.window);
  }
  tone(300, 10000);
  if (shown) {
    waitForAnyKey();
    closeWindow();
  }
}
