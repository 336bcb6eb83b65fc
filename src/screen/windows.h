#pragma once
// Frames, boxes and pop-up windows that restore what they cover.

#include <cstdint>

#include "screen/screen_box.h"

enum FrameStyle : int16_t { FrameDouble = 0, FrameSingle = 1, FrameSolid = 2 };
enum BoxType : uint8_t { BoxPlain = 0, BoxShadow = 1, BoxFrame = 2, BoxFrameShadow = 3 };

struct WindowRecord {
  int16_t column = 0;
  int16_t row = 0;
  int16_t savedWidth = 0;
  int16_t savedHeight = 0;
  uint8_t* savedCells = nullptr;  // savedWidth x savedHeight cells, character then attribute
};

struct WindowStack {
  WindowRecord windows[10];
  int16_t count = 0;
  // What the user works in while no window is open (the focused panel, the input field being
  // edited); an open window takes its place. Told to the PC as its region of interest, for a
  // display that shows only part of the screen.
  ScreenBox focusBelow = {0, 0, 0, 0};
};

// All that this module keeps between calls.
struct WindowState {
  // Cells from one row of the text buffer to the next, as start-up read it from the BIOS.
  int16_t screenColumns = 0;
  int16_t frameStyle = FrameDouble;  // of the next frame drawn
  WindowStack windowStack;
};
extern WindowState windowState;

// The state back to its initial value; open windows are dropped (what they saved is let go, not
// put back).
void resetWindows();

void drawFrame(int16_t column, int16_t row, int16_t width, int16_t height);
void drawBox(int16_t column, int16_t row, int16_t width, int16_t height, uint8_t attribute,
             uint8_t type);
// 0 on success; 1 when ten windows are open or the cells under the box cannot be saved.
int16_t openWindow(int16_t column, int16_t row, int16_t width, int16_t height, uint8_t attribute,
                   uint8_t type);
void closeWindow();
// The part of the screen that the user works in while no window is open.
void setFocusBelowWindows(const ScreenBox& box);
