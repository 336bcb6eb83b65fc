#pragma once
// A display for a PC text page: shows cells of code page 437 characters and PC attribute bytes,
// places the cursor, rings the bell, delivers keys as BIOS key words and what the mouse did on
// which cell, and keeps the time. The terminal is one; the headless display of the tests is
// another.

#include <chrono>
#include <cstdint>

namespace host {

// Milliseconds on the system's clock that only goes forward: the time of a display that keeps no
// clock of its own, and of the PC while no display is attached.
inline int64_t steadyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

// A rectangle of page cells, from its top-left cell; empty when it has no width or no height.
struct CellRect {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool holds(int x, int y) const {
    return x >= column && x < column + width && y >= row && y < row + height;
  }
};

struct KeyPress {
  uint16_t biosKey = 0;  // scan code in the high byte, ASCII in the low byte
  bool alt = false;
};

// One thing the mouse did, on the cell (column, row) of the page, from 0.
struct MouseEvent {
  enum class Kind : uint8_t { kPress, kRelease, kMotion, kWheel, kSidewaysWheel };
  enum Button : uint8_t { kLeft = 0, kRight = 1, kMiddle = 2, kNoButton = 3 };  // as the PC counts
  Kind kind = Kind::kPress;
  uint8_t button = kLeft;  // kPress, kRelease; for kMotion the button held, if any
  int16_t wheel = 0;   // kWheel: notches, negative away from the user (up); sideways: to the left
  bool shift = false;  // Shift was held (where the terminal tells)
  int column = 0;
  int row = 0;
};

// kMouse: the wait ended early on a mouse event, which takeMouseEvent gives.
enum class KeyWait { kKey, kTimeout, kEndOfInput, kMouse };

class Display {
 public:
  virtual ~Display() = default;
  // cells holds rows x columns cells, row after row; a cursor outside the page is hidden. The
  // region of interest is the part of the page that the user works in (empty: none said): a
  // display that shows only part of the page keeps it in view, with the cursor.
  virtual void present(const TextCell* cells, int columns, int rows, int cursorColumn,
                       int cursorRow, const CellRect& regionOfInterest) = 0;
  // Waits at most timeoutMs (negative: without limit) for a key.
  virtual KeyWait waitKey(int timeoutMs, KeyPress& key) = 0;
  virtual void bell() = 0;

  // Whether the display shows colours; one that does not shows the attributes as a monochrome
  // adapter does (bright, reverse, underlined).
  virtual bool showsColour() const { return true; }
  // Whether the display reports the mouse at all.
  virtual bool hasMouse() const { return false; }
  // The oldest mouse event not yet taken; false when there is none.
  virtual bool takeMouseEvent(MouseEvent&) { return false; }
  // Milliseconds on a clock that only goes forward; the PC's time of day counts from it.
  virtual int64_t clockMs() const { return steadyClockMs(); }
};

}  // namespace host
