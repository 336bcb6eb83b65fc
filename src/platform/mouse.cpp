// The mouse driver (INT 0x33) over the mouse events of the attached display. Positions are in
// the driver's text-mode units: 8 to a cell, so that column = CX / 8 and row = DX / 8. The
// terminal shows a pointer of its own, so the driver draws none: show and hide keep its count.

#include <algorithm>

#include "host/display.h"
#include "pc_machine.h"
#include "platform/pc.h"

namespace pc::machine {

namespace {

constexpr int kButtons = 3;
constexpr int kUnitsPerCell = 8;
constexpr uint16_t kWheelSignature = 0x574D;  // what function 0x11 answers when a wheel is there

// The presses, or the releases, of one button since they were last asked for, and where the last
// one happened.
struct ButtonEvents {
  uint16_t count = 0;
  int column = 0;
  int row = 0;
};

struct ButtonCounts {
  ButtonEvents presses;
  ButtonEvents releases;
};

struct MouseDriver {
  int pointerCount = -1;  // the pointer shows at 0; reset hides it
  int column = 0;
  int row = 0;
  uint8_t buttonsDown = 0;  // bit 0 left, 1 right, 2 middle
  int wheel = 0;            // notches since the position was last read
  ButtonCounts counts[kButtons];
};

MouseDriver mouse;

uint16_t saturatedAdd(uint16_t count) { return count == 0xFFFF ? count : count + 1; }

// Cells outside the page (a terminal larger than it) are kept to its edge.
void moveTo(const host::MouseEvent& event) {
  PageLayout layout = pageLayout();
  mouse.column = std::clamp(event.column, 0, std::max(layout.columns - 1, 0));
  mouse.row = std::clamp(event.row, 0, std::max(layout.rows - 1, 0));
}

void count(ButtonEvents& events) {
  events.count = saturatedAdd(events.count);
  events.column = mouse.column;
  events.row = mouse.row;
}

void take(const host::MouseEvent& event) {
  moveTo(event);
  int button = event.button;
  switch (event.kind) {
    case host::MouseEvent::Kind::kPress:
      if (button >= kButtons) return;
      mouse.buttonsDown |= static_cast<uint8_t>(1 << button);
      count(mouse.counts[button].presses);
      break;
    case host::MouseEvent::Kind::kRelease:
      if (button >= kButtons) return;
      mouse.buttonsDown &= static_cast<uint8_t>(~(1 << button));
      count(mouse.counts[button].releases);
      break;
    case host::MouseEvent::Kind::kWheel:
      mouse.wheel = std::clamp(mouse.wheel + event.wheel, -128, 127);
      break;
    case host::MouseEvent::Kind::kMotion:
      break;
    case host::MouseEvent::Kind::kSidewaysWheel:
      break;  // the terminal pans the view with it; the PC's driver has one wheel
  }
}

uint16_t units(int cells) { return static_cast<uint16_t>(cells * kUnitsPerCell); }

// Functions 5 and 6: one button's count since the last call, and where it last happened.
void reportCount(Registers& registers, bool presses) {
  registers.ax = mouse.buttonsDown;
  int button = registers.bx;
  if (button >= kButtons) {
    registers.bx = registers.cx = registers.dx = 0;
    return;
  }
  ButtonEvents& events = presses ? mouse.counts[button].presses : mouse.counts[button].releases;
  registers.bx = events.count;
  registers.cx = units(events.column);
  registers.dx = units(events.row);
  events.count = 0;
}

void resetDriver() {
  mouse = MouseDriver{};
  PageLayout layout = pageLayout();
  mouse.column = layout.columns / 2;
  mouse.row = layout.rows / 2;
}

}  // namespace

void resetMouse() { mouse = MouseDriver{}; }

void collectMouseEvents() {
  host::Display* source = display();
  if (source == nullptr) return;
  host::MouseEvent event;
  while (source->takeMouseEvent(event)) take(event);
}

}  // namespace pc::machine

namespace pc {

void mouseInterrupt(Registers& registers) {
  using namespace machine;
  collectMouseEvents();
  switch (registers.ax) {
    case 0x0000: {  // reset: AX = FFFF and BX = buttons when a mouse is there, else AX = 0
      resetDriver();
      bool present = display() != nullptr && display()->hasMouse();
      registers.ax = present ? 0xFFFF : 0x0000;
      registers.bx = present ? kButtons : 0;
      break;
    }
    case 0x0001:  // show the pointer
      if (mouse.pointerCount < 0) ++mouse.pointerCount;
      break;
    case 0x0002:  // hide the pointer
      --mouse.pointerCount;
      break;
    case 0x0003:  // BL buttons down, BH wheel notches since last time, CX, DX the position
      registers.bx =
          static_cast<uint16_t>(static_cast<uint8_t>(mouse.wheel) << 8 | mouse.buttonsDown);
      registers.cx = units(mouse.column);
      registers.dx = units(mouse.row);
      mouse.wheel = 0;
      break;
    case 0x0005:  // presses of button BX
      reportCount(registers, true);
      break;
    case 0x0006:  // releases of button BX
      reportCount(registers, false);
      break;
    case 0x0011: {  // is there a wheel? AX the signature and CX bit 0 when so
      bool present = display() != nullptr && display()->hasMouse();
      registers.ax = present ? kWheelSignature : 0;
      registers.cx = present ? 1 : 0;
      break;
    }
    case 0x002A:  // the pointer's count in AX (0: shown); no hot spot, since none is drawn
      registers.ax = static_cast<uint16_t>(mouse.pointerCount);
      registers.bx = registers.cx = registers.dx = 0;
      break;
    default:
      break;
  }
}

}  // namespace pc
