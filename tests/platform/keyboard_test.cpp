/*
 * Drives the emulated BIOS keyboard calls and the idle call with keys and clicks queued on a
 * headless display. Each test then checks the returned registers and the list of time limits the
 * display was asked to wait with, where -1 means no limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/bios_keys.h"
#include "platform/pc.h"
#include "support/emulated_pc.h"

namespace {

// The function number goes in AH: 0x00 reads and removes a key, 0x01 only tests for one and sets
// the zero flag when there is none, and 0x02 returns the shift flags in AL.
pc::Registers keyboard(uint8_t function) {
  pc::Registers registers;
  registers.ax = pc::word(function, 0);
  pc::keyboardInterrupt(registers);
  return registers;
}

bool altHeld() { return (keyboard(0x02).al() & 0x08) != 0; }

using KeyboardTest = EmulatedPcTest;

TEST_F(KeyboardTest, AKeyTestThatFindsNoKeyWaitsBrieflyAndSaysSo) {
  pc::Registers test = keyboard(0x01);
  EXPECT_TRUE(test.zero);
  EXPECT_EQ(display.waitTimeouts(), std::vector<int>{20});
}

TEST_F(KeyboardTest, AKeyTestReportsTheKeyAndLeavesItForTheRead) {
  display.queueKey(0x1E61);
  display.queueKey(0x3062);
  for (int i = 0; i < 2; ++i) {
    pc::Registers test = keyboard(0x01);
    EXPECT_FALSE(test.zero);
    EXPECT_EQ(test.ax, 0x1E61);
  }
  EXPECT_EQ(keyboard(0x00).ax, 0x1E61);
  EXPECT_EQ(keyboard(0x00).ax, 0x3062);
  EXPECT_TRUE(keyboard(0x01).zero);
}

TEST_F(KeyboardTest, AKeyReadWaitsWithoutLimit) {
  display.queueKey(host::kKeyEnter);
  EXPECT_EQ(keyboard(0x00).ax, host::kKeyEnter);
  EXPECT_EQ(display.waitTimeouts(), std::vector<int>{-1});
  // With nothing queued, a wait without limit would hang the test, so the headless display throws
  // instead.
  EXPECT_THROW(keyboard(0x00), host::HeadlessInputExhausted);
}

// The idle call waits without a time limit for the user; the key test after it answers at once,
// and the one after that waits briefly again.
TEST_F(KeyboardTest, TheIdleCallWaitsWithoutLimitForAKeyOrTheMouse) {
  auto idle = [] {
    pc::Registers registers;
    registers.ax = 0x1680;
    pc::multiplexInterrupt(registers);
    return registers.al();
  };
  display.queueKey(0x1E61);
  display.queueClick(3, 4);
  EXPECT_EQ(idle(), 0);
  EXPECT_FALSE(keyboard(0x01).zero);
  EXPECT_EQ(keyboard(0x00).ax, 0x1E61);
  EXPECT_EQ(idle(), 0);              // the click
  EXPECT_TRUE(keyboard(0x01).zero);  // no key, and no second wait
  EXPECT_TRUE(keyboard(0x01).zero);  // the press's release ends this one
  // The two -1 entries are the idle calls and the 20 is the last key test. The test straight after
  // each idle call added no wait.
  EXPECT_EQ(display.waitTimeouts(), (std::vector<int>{-1, -1, 20}));
  EXPECT_THROW(idle(), host::HeadlessInputExhausted);  // nothing more will come
}

TEST_F(KeyboardTest, ShiftFlagsReportAltWhileTheLastKeyReadCameWithIt) {
  EXPECT_FALSE(altHeld());
  display.queueAltKey('x');
  // The same key without Alt: both codes have 0x2D in the high byte, but the Alt one has a zero
  // low byte.
  display.queueText("x");
  EXPECT_FALSE(keyboard(0x01).zero);
  EXPECT_FALSE(altHeld()) << "a key that was only tested is not read yet";
  EXPECT_EQ(keyboard(0x00).ax, 0x2D00);
  EXPECT_TRUE(altHeld());
  EXPECT_TRUE(altHeld()) << "the flags are read, not consumed";
  EXPECT_EQ(keyboard(0x00).ax, 0x2D78);
  EXPECT_FALSE(altHeld());
}

TEST_F(KeyboardTest, TheEndOfInputEndsTheProgramCleanly) {
  display.queueEndOfInput();
  // The exit happens in a child process, so the queued end of input is still there for the second
  // check.
  EXPECT_EXIT(keyboard(0x01), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(keyboard(0x00), ::testing::ExitedWithCode(0), "");
}

TEST(KeyboardWithoutDisplayTest, AKeyTestSaysNoKeyAndAKeyReadFailsLoudly) {
  // Detached explicitly, so the result does not depend on what was attached before.
  pc::detachDisplay();
  EXPECT_TRUE(keyboard(0x01).zero);
  EXPECT_DEATH(keyboard(0x00), "no display is attached");
}

}  // namespace
