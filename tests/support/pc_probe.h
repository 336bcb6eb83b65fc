#pragma once
// What tests read of the emulated devices beyond what their ports and memory show.

#include <cstdint>

namespace pc {

// The page as the CRT controller shows it now; the cursor is (-1, -1) when hidden or off the page.
struct VisiblePage {
  int columns = 0;
  int rows = 0;
  int stride = 0;  // cells from one row to the next in the text buffer
  int cursorColumn = -1;
  int cursorRow = -1;
};
VisiblePage visiblePage();

// The region of interest last declared (setRegionOfInterest): column, row, width, height.
struct Region {
  int column, row, width, height;
  bool operator==(const Region& other) const {
    return column == other.column && row == other.row && width == other.width &&
           height == other.height;
  }
};
Region regionOfInterest();

uint8_t attributeControllerRegister(uint8_t index);
bool alternatePrintScreenSelected();

// Timer channel 2: the divisor last loaded (a loaded 0 counts 65536; 0 until one is loaded) and
// its mode (0 to 5).
uint32_t timer2Divisor();
uint8_t timer2Mode();
// The speaker sounds while the timer gate and the speaker data bits of port 0x61 are both set.
bool speakerSounding();

}  // namespace pc
