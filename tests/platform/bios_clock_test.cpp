/*
 * Checks the tick count that pc::clockInterrupt reports, once against the host's steady clock and
 * then against the clock of the headless display. Requests and answers travel through one
 * pc::Registers: AX selects the function, and the 32-bit count is split with its high half in CX
 * and its low half in DX. The fixture's tests move time by scripting pauses or polling the
 * keyboard, then read the count back, so their expected values are exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "host/bios_keys.h"
#include "platform/pc.h"
#include "support/emulated_pc.h"

namespace {

uint32_t ticks(pc::Registers& registers) {
  registers = pc::Registers();
  pc::clockInterrupt(registers);
  return static_cast<uint32_t>(registers.cx) << 16 | registers.dx;
}

TEST(BiosClock, CountsEighteenPointTwoTicksASecond) {
  using Clock = std::chrono::steady_clock;
  pc::Registers registers;
  Clock::time_point start = Clock::now();
  uint32_t first = ticks(registers);
  EXPECT_FALSE(registers.carry);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  uint32_t second = ticks(registers);
  // The time is measured because sleep_for may run long. At exactly 0.3 s the rate gives about
  // 5.46 ticks, so a difference of 4 to 7 passes.
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Within one tick of the time that passed, at either end.
  EXPECT_LE(std::fabs((second - first) - seconds * 1193180.0 / 65536.0), 2.0)
      << first << " " << second << " " << seconds;
}

TEST(BiosClock, OffersOnlyTheTickCount) {
  pc::Registers registers;
  registers.ax = 0x0200;  // the real-time clock is not offered
  pc::clockInterrupt(registers);
  EXPECT_TRUE(registers.carry);
}

struct Ticks {
  uint32_t count;
  bool midnight;
};

Ticks readTicks() {
  pc::Registers registers;
  registers.ax = 0x0000;
  pc::clockInterrupt(registers);
  return {static_cast<uint32_t>(registers.cx) << 16 | registers.dx, registers.al() != 0};
}

void setTicks(uint32_t ticks) {
  pc::Registers registers;
  registers.ax = 0x0100;
  registers.cx = static_cast<uint16_t>(ticks >> 16);
  registers.dx = static_cast<uint16_t>(ticks);
  pc::clockInterrupt(registers);
}

class BiosClockOnADisplayTest : public EmulatedPcTest {
 protected:
  // The headless display's clock moves on by ms when its script gets there.
  void pass(int ms) {
    // The key stands behind the pause in the script, so the read that takes the key returns only
    // once the pause has gone by.
    display.queuePause(ms);
    display.queueKey(host::kKeyEnter);
    pc::Registers read;
    read.ax = 0x0000;
    pc::keyboardInterrupt(read);
  }
};

TEST_F(BiosClockOnADisplayTest, TicksCountTheDisplaysClockAtEighteenPointTwoASecond) {
  const struct {
    int ms;
    uint32_t ticks;
  } cases[] = {{0, 0}, {54, 0}, {55, 1}, {400, 7}, {1000, 18}, {3600000, 65543}};
  for (const auto& c : cases) {
    // Each case counts from zero, so no fraction of a tick carries over. 54 ms is 0.98 of a tick
    // and 55 ms is 1.001, hence 0 and 1.
    pc::resetMachine();
    pass(c.ms);
    EXPECT_EQ(readTicks().count, c.ticks) << c.ms << " ms";
  }
}

TEST_F(BiosClockOnADisplayTest, ASetCountGoesOnFromItsValue) {
  setTicks(0x123456);
  EXPECT_EQ(readTicks().count, 0x123456u);
  pass(1000);
  EXPECT_EQ(readTicks().count, 0x123456u + 18);
}

TEST_F(BiosClockOnADisplayTest, MidnightWrapsTheCountAndIsReportedOnce) {
  setTicks(0x1800B0 - 1);
  // The first tick turns 0x1800AF into 0 and the second makes it 1. Reading the count clears the
  // midnight mark, so the second read finds none.
  pass(110);  // two ticks
  Ticks after = readTicks();
  EXPECT_EQ(after.count, 1u);
  EXPECT_TRUE(after.midnight);
  EXPECT_FALSE(readTicks().midnight);
}

TEST_F(BiosClockOnADisplayTest, KeyTestsThatFindNothingLetTimePass) {
  for (int i = 0; i < 50; ++i) {
    pc::Registers test;
    test.ax = 0x0100;
    pc::keyboardInterrupt(test);
  }
  EXPECT_EQ(readTicks().count, 18u) << "50 key tests of 20 ms";
}

}  // namespace
