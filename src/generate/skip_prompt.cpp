#include <cstring>

#include "generate/include_scanner.h"
#include "generate/scan_hooks.h"
#include "platform/letter_case.h"
#include "platform/pc.h"
#include "screen/color_text.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

// The path as the prompt shows it: a long one by its end, so that the line stays inside the
// window.
static void shownPath(TextSpan shown, const char* path) {
  constexpr std::size_t kRoom = 17;  // the line's 33 cells less " is not found in"
  std::size_t length = std::strlen(path);
  if (length <= kRoom) {
    shown.assign(path);
  } else {
    shown.assign("...");
    shown.append(path + length - (kRoom - 3));
  }
}

static char readLetter() {
  pc::Registers registers;
  registers.ax = 0x0000;  // read a key, waiting for one
  pc::keyboardInterrupt(registers);
  return upperLetter(static_cast<char>(registers.al()));
}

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
    shownPath(name, path);
    printAt(32, 12, "`17%s`70 is not found in", name.c_str());
    printAt(32, 13, "target directory.");
    printAt(32, 14, "Are you skip this file ? (Y/N)");
  }
  char answer = readLetter();
  while (answer != 'Y' && answer != 'N') answer = readLetter();
  if (shown) closeWindow();
  return answer == 'Y';
}

bool askSkipFileOnScreen(const MissingInclude& missing) { return askSkipFile(missing.path); }
