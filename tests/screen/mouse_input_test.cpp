#include "screen/mouse_input.h"

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "support/emulated_pc.h"

namespace {

class MouseInputTest : public EmulatedPcTest {
 protected:
  // A click on the display, handed to the driver: each key test takes one event of the script.
  void click(int column, int row) {
    display.queueClick(column, row);
    while (display.keysLeft() > 0) {
      pc::Registers registers;
      registers.ax = 0x0100;
      pc::keyboardInterrupt(registers);
    }
  }
};

TEST_F(MouseInputTest, AClickIsTakenOnceTheMouseIsStartedAndNotAfterTheReset) {
  MouseClick taken;
  click(1, 2);
  EXPECT_FALSE(takeClick(taken)) << "before startMouse";
  ASSERT_TRUE(startMouse());
  click(3, 4);
  ASSERT_TRUE(takeClick(taken));
  EXPECT_EQ(taken.column, 3);
  EXPECT_EQ(taken.row, 4);

  resetMouseInput();
  click(5, 6);
  EXPECT_FALSE(takeClick(taken)) << "the reset forgets that the mouse was started";
}

}  // namespace
