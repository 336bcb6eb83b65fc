/*
 * Asks over whatever is on screen: opens a window, prints one or two lines, waits for the answer
 * and gives the covered cells back.
 */
#include "screen/question_box.h"

#include "screen/colour_text.h"
#include "screen/key_wait.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr int16_t kColumn = 18;
constexpr int16_t kRow = 10;
constexpr int16_t kWidth = 54;
constexpr int16_t kHeight = 6;
constexpr int kLineCells = kWidth - 4;  // inside the frame, a blank on either side

}  // namespace

bool askYesOrNo(const char* firstLine, const char* secondLine) {
  hideCursor();
  const PromptColours& c = palette().prompts;
  textScreen.currentAttribute = c.frame;
  // Shared state that drawFrame reads while openWindow draws, so both settings must come before
  // it.
  windowState.frameStyle = FrameDouble;
  bool shown = openWindow(kColumn, kRow, kWidth, kHeight, c.ground, BoxFrameShadow) == 0;
  if (shown) {
    printAt(kColumn + 2, kRow + 2, "`%02x%.*s", c.text, kLineCells, firstLine);
    if (secondLine != nullptr) {
      printAt(kColumn + 2, kRow + 3, "`%02x%.*s", c.text, kLineCells, secondLine);
    }
  }
  bool yes = waitForYesOrNo();
  // After a failed open, closeWindow would take down the caller's topmost window instead.
  if (shown) closeWindow();
  return yes;
}
