#pragma once
// The mouse as the screens use it, through the PC's mouse driver: clicks of the left button and
// notches of the wheel, on text cells.

#include <cstdint>

struct MouseClick {
  int16_t column = 0;
  int16_t row = 0;
  int16_t presses = 0;  // since the last look, 1 or more; the cell is the last one's
};

// Resets the driver and shows its pointer; false when there is no mouse (then nothing else
// here ever reports anything).
bool startMouse();
// The left button's presses since the last look; false for none.
bool takeClick(MouseClick& click);
// The wheel's notches since the last look (positive towards the user) and where the pointer is.
int16_t takeWheel(int16_t& column, int16_t& row);
// Forgets the clicks and notches of the past: made while the program waited for keys only.
void discardMouseInput();
// As before startMouse: no mouse.
void resetMouseInput();
