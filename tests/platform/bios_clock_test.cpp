#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/pc.h"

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
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Within one tick of the time that passed, at either end.
  EXPECT_LE(std::fabs((second - first) - seconds * 1193180.0 / 65536.0), 2.0)
      << first << " " << second << " " << seconds;
}

TEST(BiosClock, OffersOnlyTheTickCount) {
  pc::Registers registers;
  registers.ax = 0x0100;  // setting the count is not offered
  pc::clockInterrupt(registers);
  EXPECT_TRUE(registers.carry);
}

}  // namespace
