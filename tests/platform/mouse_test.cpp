/*
 * Plays mouse events queued on a headless display into the emulated PC and checks what the mouse
 * interrupt then reports. Queued events do not reach the driver by themselves: keyboard interrupts
 * take them in, so a test queues events, runs a key test or a key read, and only then asks the
 * driver. The table test sends each case down this path after a reset, since counts, wheel notches
 * and the pointer's show count live in the driver from one call to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/display.h"
#include "platform/pc.h"
#include "support/emulated_pc.h"

namespace {

using host::MouseEvent;

struct Registers {
  uint16_t ax, bx, cx, dx;
};

// AX goes in as the function and BX as its argument, the button number for functions 5 and 6; the
// calls run in order because a read clears what it counted.
struct Call {
  uint16_t ax;
  uint16_t bx;
  Registers expected;
};

struct Case {
  const char* name;
  std::function<void(host::HeadlessDisplay&)> script;
  std::vector<Call> calls;  // after the reset, and after the script has been played
};

MouseEvent event(MouseEvent::Kind kind, int column, int row, uint8_t button = MouseEvent::kLeft) {
  MouseEvent e;
  e.kind = kind;
  e.column = column;
  e.row = row;
  e.button = button;
  return e;
}

pc::Registers mouse(uint16_t function, uint16_t bx = 0) {
  pc::Registers registers;
  registers.ax = function;
  registers.bx = bx;
  pc::mouseInterrupt(registers);
  return registers;
}

using MouseDriverTest = EmulatedPcTest;

TEST_F(MouseDriverTest, ServicesReportWhatTheDisplaysMouseDid) {
  using Kind = MouseEvent::Kind;
  // In the show and hide case the count runs from -1 after the reset to 0 and 0 for two shows,
  // then to -1 and -2 for two hides, read as 0xFFFE.
  const Case cases[] = {
      {"a click counts a press and a release at its cell, 8 units to a cell",
       [](host::HeadlessDisplay& d) { d.queueClick(10, 5); },
       {{5, 0, {0, 1, 80, 40}},
        {5, 0, {0, 0, 80, 40}},
        {6, 0, {0, 1, 80, 40}},
        {3, 0, {3, 0, 80, 40}}}},
      {"a held button shows in the status; each button is counted apart",
       [](host::HeadlessDisplay& d) {
         // The right button is never released, so bit 1 stays set in the status (2) and its
         // release count reads 0, while the middle click leaves no bit behind.
         d.queueMouse(event(Kind::kPress, 3, 4, MouseEvent::kRight));
         d.queueClick(6, 7, MouseEvent::kMiddle);
       },
       {{3, 0, {3, 2, 48, 56}},
        {5, 1, {2, 1, 24, 32}},
        {5, 0, {2, 0, 0, 0}},
        {5, 2, {2, 1, 48, 56}},
        {6, 1, {2, 0, 0, 0}}}},
      {"presses count up until read; the place is the last one's",
       [](host::HeadlessDisplay& d) {
         d.queueClick(1, 1);
         d.queueClick(2, 3);
       },
       {{5, 0, {0, 2, 16, 24}}, {6, 0, {0, 2, 16, 24}}}},
      {"a drag moves the position with the button down",
       [](host::HeadlessDisplay& d) {
         // Function 3 gives the place after the motion, 5 * 8 and 6 * 8; function 5 still gives
         // that of the press, 8 and 8.
         d.queueMouse(event(Kind::kPress, 1, 1));
         d.queueMouse(event(Kind::kMotion, 5, 6));
       },
       {{3, 0, {3, 1, 40, 48}}, {5, 0, {1, 1, 8, 8}}}},
      {"wheel notches add up in BH until the position is read",
       [](host::HeadlessDisplay& d) {
         // 1 + 1 - 1 leaves one notch, so BH reads 0x01, and the read sets it back to 0.
         d.queueWheel(7, 8, 1);
         d.queueWheel(7, 8, 1);
         d.queueWheel(7, 9, -1);
       },
       {{3, 0, {3, 0x0100, 56, 72}}, {3, 0, {3, 0, 56, 72}}}},
      {"the wheel towards the screen's top reads negative",
       [](host::HeadlessDisplay& d) { d.queueWheel(0, 0, -2); },
       {{3, 0, {3, 0xFE00, 0, 0}}}},
      {"cells beyond the page are kept to its edge (80 x 25 after reset)",
       [](host::HeadlessDisplay& d) { d.queueClick(200, 100); },
       {{5, 0, {0, 1, 79 * 8, 24 * 8}}}},
      {"a button number beyond the third counts nothing",
       [](host::HeadlessDisplay& d) { d.queueClick(1, 1); },
       {{5, 3, {0, 0, 0, 0}}}},
      {"show and hide keep the pointer's count: shown at 0, never above",
       [](host::HeadlessDisplay&) {},
       {{0x2A, 0, {0xFFFF, 0, 0, 0}},
        {1, 0, {1, 0, 0, 0}},
        {1, 0, {1, 0, 0, 0}},
        {0x2A, 0, {0, 0, 0, 0}},
        {2, 0, {2, 0, 0, 0}},
        {2, 0, {2, 0, 0, 0}},
        {0x2A, 0, {0xFFFE, 0, 0, 0}}}},
      {"the wheel is announced", [](host::HeadlessDisplay&) {}, {{0x11, 0, {0x574D, 0, 1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::Registers reset = mouse(0);
    EXPECT_EQ(reset.ax, 0xFFFF);
    EXPECT_EQ(reset.bx, 3) << "buttons";
    c.script(display);
    // Events reach the driver while the PC waits on the display, as in any key test.
    while (display.keysLeft() > 0) {
      pc::Registers test;
      test.ax = 0x0100;
      pc::keyboardInterrupt(test);
      EXPECT_TRUE(test.zero) << "a mouse event is no key";
    }
    for (const Call& call : c.calls) {
      pc::Registers out = mouse(call.ax, call.bx);
      // Functions 1, 2 and 3 leave AX as it went in.
      EXPECT_EQ(out.ax, call.expected.ax) << "function " << call.ax;
      EXPECT_EQ(out.bx, call.expected.bx) << "function " << call.ax;
      EXPECT_EQ(out.cx, call.expected.cx) << "function " << call.ax;
      EXPECT_EQ(out.dx, call.expected.dx) << "function " << call.ax;
    }
  }
}

TEST_F(MouseDriverTest, ResetForgetsCountsAndPutsThePointerInTheMiddleOfThePage) {
  mouse(0);
  display.queueClick(3, 3);
  display.queueWheel(3, 3, 1);
  pc::Registers test;
  test.ax = 0x0100;
  // One key test for each event: the click's press and release, then the wheel.
  for (int i = 0; i < 3; ++i) pc::keyboardInterrupt(test);
  // Shown first, so that the hidden state read at the end can only come from the second reset.
  mouse(1);
  mouse(0);
  EXPECT_EQ(mouse(5, 0).bx, 0);
  EXPECT_EQ(mouse(6, 0).bx, 0);
  pc::Registers position = mouse(3);
  EXPECT_EQ(position.bx, 0) << "no wheel notches, no button";
  EXPECT_EQ(position.cx, 40 * 8);
  EXPECT_EQ(position.dx, 12 * 8);
  EXPECT_EQ(mouse(0x2A).ax, 0xFFFF) << "hidden again";
}

TEST_F(MouseDriverTest, WithoutMouseReportsTheDriverSaysThereIsNoMouse) {
  display.setHasMouse(false);
  pc::Registers reset = mouse(0);
  EXPECT_EQ(reset.ax, 0);
  EXPECT_EQ(reset.bx, 0);
  EXPECT_EQ(mouse(0x11).ax, 0);
}

TEST_F(MouseDriverTest, AKeyReadWaitsOnThroughMouseEventsAndCountsThem) {
  mouse(0);
  // With the click ahead of the key, the read must take in both its events before it can return.
  display.queueClick(4, 2);
  display.queueKey(0x1C0D);
  pc::Registers read;
  read.ax = 0x0000;
  pc::keyboardInterrupt(read);
  EXPECT_EQ(read.ax, 0x1C0D);
  EXPECT_EQ(mouse(5, 0).bx, 1) << "the click while the key was awaited still counts";
}

}  // namespace
