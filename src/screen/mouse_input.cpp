/*
 * Reads the mouse through the driver's interrupt and turns its positions into text cells.
 * startMouse has to find a driver first: until then takeClick and takeWheel report nothing and
 * leave their outputs untouched.
 */
#include "screen/mouse_input.h"

#include "platform/pc.h"

namespace {

constexpr int16_t kUnitsPerCell = 8;  // the driver's text-mode positions

// All that this module keeps between calls.
struct MouseInputState {
  bool mousePresent = false;  // the driver answered startMouse
};
MouseInputState state;

pc::Registers mouseCall(uint16_t function, uint16_t bx = 0) {
  pc::Registers registers;
  registers.ax = function;
  registers.bx = bx;
  pc::mouseInterrupt(registers);
  return registers;
}

// Division rounds down: units 0 to 7 are cell 0, and 639 is cell 79.
int16_t cellOf(uint16_t units) { return static_cast<int16_t>(units / kUnitsPerCell); }

}  // namespace

bool startMouse() {
  // Function 0 resets the driver and answers 0xFFFF when a mouse is there; function 1 then shows
  // the pointer.
  state.mousePresent = mouseCall(0x0000).ax == 0xFFFF;
  if (state.mousePresent) mouseCall(0x0001);
  return state.mousePresent;
}

bool takeClick(MouseClick& click) {
  if (!state.mousePresent) return false;
  // Reading the presses also clears the driver's count, so a click is reported once.
  pc::Registers presses = mouseCall(0x0005, 0);  // the left button
  if (presses.bx == 0) return false;
  click.column = cellOf(presses.cx);
  click.row = cellOf(presses.dx);
  // A count above 0x7FFF would turn negative as int16_t.
  click.presses = static_cast<int16_t>(presses.bx > 0x7FFF ? 0x7FFF : presses.bx);
  return true;
}

int16_t takeWheel(int16_t& column, int16_t& row) {
  if (!state.mousePresent) return 0;
  pc::Registers position = mouseCall(0x0003);
  column = cellOf(position.cx);
  row = cellOf(position.dx);
  // The wheel's movement is a signed byte: 0xFF means -1.
  return static_cast<int8_t>(position.bh());
}

void discardMouseInput() {
  MouseClick click;
  takeClick(click);
  int16_t column = 0;
  int16_t row = 0;
  takeWheel(column, row);
}

void resetMouseInput() { state = MouseInputState{}; }
