#include "screen/palettes.h"

#include "platform/pc.h"

namespace {

const Palette kColourPalette{};

// For a monochrome display, which shows an attribute as a monochrome adapter does: 0x07 normal,
// 0x0F bright, 0x01 underlined, 0x70 reverse. What colour tells is told so: the focused panel's
// cursor row and the build mode in force in reverse, the hot-key letters underlined, the cursor
// row of a panel without the focus underlined too, the focused panel bright; windows are told
// by their frames.
Palette monochromePalette() {
  Palette p;
  MainScreenColours& main = p.mainScreen;
  main.titleBar = 0x07;
  main.title = 0x70;
  main.background = 0x07;
  main.box = 0x07;
  main.boxHotKey = 0x01;
  main.boxHighlight = 0x70;
  main.presetNumber = 0x0F;
  main.caption = 0x07;
  main.captionHotKey = 0x01;
  main.fileSpecBox = 0x07;
  main.fileSpecField = 0x70;
  main.helpLine = 0x70;
  main.location = 0x70;
  main.locationNote = 0x0F;
  PanelColours& panels = p.panels;
  const uint8_t rows[4] = {0x07, 0x01, 0x0F, 0x70};
  for (int i = 0; i < 4; ++i) panels.rows[i] = rows[i];
  // Marked rows bright; where a row is bright already (the focused panel), bright and underlined.
  const uint8_t markedRows[4] = {0x0F, 0x09, 0x09, 0x70};
  for (int i = 0; i < 4; ++i) panels.markedRows[i] = markedRows[i];
  panels.caption = 0x07;
  panels.captionHotKey = 0x01;
  panels.arrows = 0x70;
  panels.thumb = 0x07;
  panels.track = 0x07;
  p.dialogs = {0x07, 0x0F, 0x70, 0x0F, 0x0F};
  p.lineInput.proposed = 0x0F;
  p.prompts = {0x07, 0x07, 0x07, 0x0F};
  p.progress = {0x07, 0x0F, 0x0F};
  p.saveWindows = {0x07, 0x0F};
  return p;
}

const Palette kMonochromePalette = monochromePalette();

// INT 0x10 AX=0x1A00: the display combination code; 7 is a monochrome display.
bool monochromeDisplay() {
  pc::Registers registers;
  registers.ax = 0x1A00;
  pc::videoInterrupt(registers);
  return registers.al() == 0x1A && registers.bl() == 0x07;
}

}  // namespace

const Palette& palette() { return monochromeDisplay() ? kMonochromePalette : kColourPalette; }
