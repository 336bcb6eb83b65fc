// A known pattern on the emulated PC's screen, for the end-to-end tests of the terminal and
// the idle benchmark: every attribute, the three frame styles, all 256 glyphs, and a line that
// shows the last key. It then polls the BIOS key test as the tool's main loop does.
//
// Keys: q ends the program; h hides the cursor; any other key is shown on the key line.
//
// Layout (column, row): attribute a at (5 x (a & 15), 2 + (a >> 4)), its number in hex in its
// own colours; glyph b at (b & 31, 12 + (b >> 5)) in 0x07; frames at (40, 12), (54, 12) and
// (68, 12), 12 x 5, in 0x1E around a 0x30 fill, on dots in 0x4E (columns 38 to 82, rows 11 to
// 18) so that their shadows show; the key line at (0, 30), the cursor after "KEY ".

#include <cstdio>
#include <string>

#include "platform/pc.h"
#include "platform/pc_display.h"
#include "screen/colour_text.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

void drawPattern() {
  textScreen.currentAttribute = 0x07;
  printAt(0, 0, "`1fTRELVAN SCREEN PATTERN");
  for (int attribute = 0; attribute < 0x80; ++attribute) {
    printAt(static_cast<int16_t>(5 * (attribute & 15)), static_cast<int16_t>(2 + (attribute >> 4)),
            "`%02x%02X   ", attribute, attribute);
  }
  for (int glyph = 0; glyph < 256; ++glyph) {
    putCell(static_cast<int16_t>(glyph & 31), static_cast<int16_t>(12 + (glyph >> 5)),
            static_cast<uint8_t>(glyph), 0x07);
  }
  for (int16_t row = 11; row <= 18; ++row) hRun(38, row, 45, '.', 0x4E);
  textScreen.currentAttribute = 0x1E;
  for (int16_t style = FrameDouble; style <= FrameSolid; ++style) {
    windowState.frameStyle = style;
    drawBox(static_cast<int16_t>(40 + 14 * style), 12, 12, 5, 0x30, BoxFrameShadow);
  }
}

void showKey(uint16_t biosKey, bool alt) {
  textScreen.currentAttribute = 0x07;
  printAt(0, 30, "KEY %04X ALT %d", biosKey, alt ? 1 : 0);
}

pc::Registers keyboard(uint16_t ax) {
  pc::Registers registers;
  registers.ax = ax;
  pc::keyboardInterrupt(registers);
  return registers;
}

}  // namespace

int main() {
  std::string error;
  if (!pc::attachTerminal(error)) {
    std::fprintf(stderr, "screen_pattern: %s\n", error.c_str());
    return 2;
  }
  setupDisplay(4);
  widenTo90Columns();
  // As the tool's start-up does: box fills use the width that the BIOS reports.
  windowState.screenColumns = static_cast<int16_t>(pc::peekWord(pc::kBiosDataSegment, 0x4A));
  drawPattern();
  textScreen.currentAttribute = 0x07;
  printAt(0, 30, "KEY ---- ALT -");
  setCursor(4, 30);
  for (;;) {
    if (keyboard(0x0100).zero) {
      // No key waiting: idle until there is one, then ask again, as the tool's main loop does.
      pc::Registers idle;
      idle.ax = 0x1680;
      pc::multiplexInterrupt(idle);
      continue;
    }
    uint16_t biosKey = keyboard(0x0000).ax;
    bool alt = (keyboard(0x0200).al() & 0x08) != 0;
    if (biosKey == 0x1071) break;  // q
    if (biosKey == 0x2368) {       // h
      hideCursor();
      continue;
    }
    showKey(biosKey, alt);
  }
  setupDisplay(1);
  pc::detachDisplay();
  return 0;
}
