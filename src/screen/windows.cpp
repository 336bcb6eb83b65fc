/*
 * Draws boxes and frames into the text buffer and keeps a stack of pop-up windows, each with a
 * copy of the cells it covers. Opening saves the cells, draws, then pushes the record; closing
 * pops it and writes the copy back, so windows must close in the reverse order of opening. Fills
 * find their cells by windowState.screenColumns, but frames, shadows and saved cells go by
 * textScreen.columns, so the two must agree.
 */
#include "screen/windows.h"

#include <cstdint>
#include <new>

#include "platform/pc.h"
#include "screen/text_screen.h"

WindowState windowState;

namespace {

// Must not exceed the length of WindowStack::windows.
constexpr int16_t kMaxWindows = 10;

struct FrameCharacters {
  uint8_t topLeft, bottomLeft, topRight, bottomRight, horizontal, vertical;
};

// Code page 437 line and block characters.
constexpr FrameCharacters kFrames[3] = {
    {201, 200, 187, 188, 205, 186},  // double lines
    {218, 192, 191, 217, 196, 179},  // single lines
    {219, 219, 219, 219, 219, 219},  // full blocks
};

// A style outside 0 to 2 falls back to double lines, which keeps the index inside kFrames.
const FrameCharacters& frameCharacters() {
  bool known = windowState.frameStyle >= FrameDouble && windowState.frameStyle <= FrameSolid;
  return kFrames[known ? windowState.frameStyle : static_cast<int16_t>(FrameDouble)];
}

// One row of spaces straight into the text buffer, with the stride that start-up recorded.
void fillRow(int16_t column, int16_t row, int16_t width, uint8_t attribute) {
  // 32 bits, as the product can pass 32767. With 90 columns, column 5 of row 2 is at (180 + 5) * 2
  // = 370. Nothing is clipped at the right edge: a row too wide runs on into the next.
  int32_t offset = (static_cast<int32_t>(row) * windowState.screenColumns + column) * 2;
  for (int32_t i = 0; i < width; ++i, offset += 2) {
    if (offset < 0 || offset > 0xFFFE) continue;
    pc::pokeWord(pc::kTextSegment, static_cast<uint16_t>(offset), pc::word(attribute, ' '));
  }
}

// The topmost window without its shadow, else the focus below the windows.
void declareFocus() {
  ScreenBox focus = windowState.windowStack.focusBelow;
  if (windowState.windowStack.count > 0) {
    const WindowRecord& top = windowState.windowStack.windows[windowState.windowStack.count - 1];
    // The saved size counts the shadow's column and row: a 54 x 6 window is saved as 55 x 7 and
    // declared as 54 x 6.
    focus = {top.column, top.row, static_cast<int16_t>(top.savedWidth - 1),
             static_cast<int16_t>(top.savedHeight - 1)};
  }
  pc::setRegionOfInterest(focus.column, focus.row, focus.width, focus.height);
}

// Keeps the character and drops background and brightness: 0x74 becomes 0x04. Shading a cell again
// changes nothing, so repeated drawing does not darken it further.
void shade(int16_t column, int16_t row) {
  putAttribute(column, row, getCellAttribute(column, row) & 0x07);
}

}  // namespace

void drawFrame(int16_t column, int16_t row, int16_t width, int16_t height) {
  const FrameCharacters& frame = frameCharacters();
  int16_t right = static_cast<int16_t>(column + width - 1);
  int16_t bottom = static_cast<int16_t>(row + height - 1);
  // With height 1 both corner rows are the same and the bottom corners, written last, stay.
  putCell(column, row, frame.topLeft, textScreen.currentAttribute);
  putCell(column, bottom, frame.bottomLeft, textScreen.currentAttribute);
  putCell(right, row, frame.topRight, textScreen.currentAttribute);
  putCell(right, bottom, frame.bottomRight, textScreen.currentAttribute);
  for (int32_t i = 1; i <= width - 2; ++i) {
    putCell(static_cast<int16_t>(column + i), row, frame.horizontal, textScreen.currentAttribute);
    putCell(static_cast<int16_t>(column + i), bottom, frame.horizontal,
            textScreen.currentAttribute);
  }
  for (int32_t i = 1; i <= height - 2; ++i) {
    putCell(column, static_cast<int16_t>(row + i), frame.vertical, textScreen.currentAttribute);
    putCell(right, static_cast<int16_t>(row + i), frame.vertical, textScreen.currentAttribute);
  }
}

void drawBox(int16_t column, int16_t row, int16_t width, int16_t height, uint8_t attribute,
             uint8_t type) {
  for (int32_t i = 0; i < height; ++i) {
    fillRow(column, static_cast<int16_t>(row + i), width, attribute);
  }
  if (type == BoxFrame || type == BoxFrameShadow) drawFrame(column, row, width, height);
  // The shadow lies outside width x height, one cell down and to the right, which is why
  // openWindow saves one column and one row more.
  if (type == BoxShadow || type == BoxFrameShadow) {
    int16_t below = static_cast<int16_t>(row + height);
    int16_t beside = static_cast<int16_t>(column + width);
    for (int32_t i = 1; i <= width - 1; ++i) shade(static_cast<int16_t>(column + i), below);
    for (int32_t i = 1; i <= height; ++i) shade(beside, static_cast<int16_t>(row + i));
  }
}

int16_t openWindow(int16_t column, int16_t row, int16_t width, int16_t height, uint8_t attribute,
                   uint8_t type) {
  if (windowState.windowStack.count >= kMaxWindows) return 1;
  // The shadow column and row are saved too; a size the record cannot hold cannot be saved.
  int32_t savedWidth = width + 1;
  int32_t savedHeight = height + 1;
  if (savedWidth < 0 || savedHeight < 0 || savedWidth > INT16_MAX || savedHeight > INT16_MAX) {
    return 1;
  }
  // Each side is at most 32767 here, so the product still fits in 32 bits. A 54 x 6 window takes
  // 55 * 7 * 2 = 770 bytes.
  std::size_t bytes = static_cast<std::size_t>(savedWidth * savedHeight) * 2;
  uint8_t* saved = new (std::nothrow) uint8_t[bytes];
  if (saved == nullptr) return 1;  // never draw over cells that could not be saved

  WindowRecord& window = windowState.windowStack.windows[windowState.windowStack.count];
  window.column = column;
  window.row = row;
  window.savedWidth = static_cast<int16_t>(savedWidth);
  window.savedHeight = static_cast<int16_t>(savedHeight);
  window.savedCells = saved;
  // Must be finished before the first drawBox, or the window would save its own cells.
  uint8_t* next = saved;
  for (int32_t y = 0; y < savedHeight; ++y) {
    for (int32_t x = 0; x < savedWidth; ++x) {
      int16_t cellColumn = static_cast<int16_t>(column + x);
      int16_t cellRow = static_cast<int16_t>(row + y);
      *next++ = getCellChar(cellColumn, cellRow);
      *next++ = getCellAttribute(cellColumn, cellRow);
    }
  }

  // Grows open from the middle row: boxes of odd height, each one row taller at both ends.
  int16_t middle = static_cast<int16_t>((height - 2) / 2);
  // For height 6, middle is 2: heights 1, 3 and 5 start at row + 2, row + 1 and row. The full draw
  // after the loop adds the sixth row.
  for (int32_t i = 0; i <= middle; ++i) {
    drawBox(column, static_cast<int16_t>(row + middle - i), width, static_cast<int16_t>(2 * i + 1),
            attribute, type);
  }
  drawBox(column, row, width, height, attribute, type);
  ++windowState.windowStack.count;
  declareFocus();
  return 0;
}

void closeWindow() {
  if (windowState.windowStack.count <= 0) return;
  --windowState.windowStack.count;
  // The count is already lowered, so it indexes the window that was on top.
  WindowRecord& window = windowState.windowStack.windows[windowState.windowStack.count];
  const uint8_t* next = window.savedCells;
  for (int32_t y = 0; y < window.savedHeight; ++y) {
    for (int32_t x = 0; x < window.savedWidth; ++x, next += 2) {
      putCell(static_cast<int16_t>(window.column + x), static_cast<int16_t>(window.row + y),
              next[0], next[1]);
    }
  }
  delete[] window.savedCells;
  // resetWindows frees the pointer of every slot, used or not; one left here would be freed twice.
  window.savedCells = nullptr;
  declareFocus();
}

// While a window is open the box is only remembered; it is declared once the last window closes.
void setFocusBelowWindows(const ScreenBox& box) {
  windowState.windowStack.focusBelow = box;
  declareFocus();
}

void resetWindows() {
  // The cells the windows saved are let go, not put back: the screen is reset with them.
  for (WindowRecord& window : windowState.windowStack.windows) delete[] window.savedCells;
  // This also sets screenColumns to 0, so it must be set again before the next box is filled.
  windowState = WindowState{};
}
