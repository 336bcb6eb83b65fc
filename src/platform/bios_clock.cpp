// The BIOS clock (INT 0x1A AH=0x00): the count of timer ticks, 18.2 a second. The count starts
// when the program does, not at midnight; programs only compare two readings.

#include <chrono>

#include "platform/pc.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kMicrosecondsPerDay = 86400000000ULL;
constexpr uint64_t kTimerInput = 1193180;  // hertz, divided by 65536 for a tick

const Clock::time_point started = Clock::now();

}  // namespace

void clockInterrupt(Registers& registers) {
  if (registers.ah() != 0x00) {
    registers.carry = true;  // only the tick count is offered
    return;
  }
  auto elapsed =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
  // Within a day, the product stays far below 2^64.
  uint64_t microseconds = static_cast<uint64_t>(elapsed) % kMicrosecondsPerDay;
  uint64_t ticks = microseconds * kTimerInput / 65536 / 1000000;
  registers.cx = static_cast<uint16_t>(ticks >> 16);
  registers.dx = static_cast<uint16_t>(ticks);
  registers.ax = 0x0000;  // AL: no midnight passed
  registers.carry = false;
}

}  // namespace pc
