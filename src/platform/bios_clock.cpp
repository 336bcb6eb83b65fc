// The BIOS clock (INT 0x1A functions 0x00 and 0x01): the timer's ticks, 1193182 / 65536 a
// second, counted on the attached display's clock. The count starts at 0 when the PC is reset,
// as on a PC whose clock nobody has set (nothing here needs the hour of the day), and goes on
// from where it was when another display, with another clock, is attached.

#include "host/display.h"
#include "pc_machine.h"
#include "platform/pc.h"

namespace pc::machine {

namespace {

struct TimeOfDay {
  int64_t msAtBase = 0;
  int64_t ticksAtBase = 0;  // may count past a day; wrapped when read
  uint32_t lastTicks = 0;
  bool midnightPassed = false;
};

TimeOfDay timeOfDay;

int64_t clockMs() { return display() != nullptr ? display()->clockMs() : host::steadyClockMs(); }

void baseAt(uint32_t ticks) {
  timeOfDay.msAtBase = clockMs();
  timeOfDay.ticksAtBase = ticks;
  timeOfDay.lastTicks = ticks;
}

uint32_t ticksNow() {
  int64_t ms = clockMs();
  if (ms < timeOfDay.msAtBase) baseAt(timeOfDay.lastTicks);  // a clock that went back
  int64_t ticks =
      timeOfDay.ticksAtBase + (ms - timeOfDay.msAtBase) * kTimerHz / (kTimerDivisor * 1000);
  if (ticks >= kClockTicksPerDay) {
    timeOfDay.midnightPassed = true;
    ticks %= kClockTicksPerDay;
    timeOfDay.msAtBase = ms;
    timeOfDay.ticksAtBase = ticks;
  }
  timeOfDay.lastTicks = static_cast<uint32_t>(ticks);
  return timeOfDay.lastTicks;
}

}  // namespace

void resetTimeOfDay() {
  timeOfDay = TimeOfDay{};
  baseAt(0);
}

void timeOfDayClockChanged() { baseAt(timeOfDay.lastTicks); }

}  // namespace pc::machine

namespace pc {

void clockInterrupt(Registers& registers) {
  using namespace machine;
  switch (registers.ah()) {
    case 0x00: {  // read: CX:DX ticks, AL set once after midnight passed
      uint32_t ticks = ticksNow();
      registers.cx = static_cast<uint16_t>(ticks >> 16);
      registers.dx = static_cast<uint16_t>(ticks);
      registers.ax = timeOfDay.midnightPassed ? 1 : 0;
      registers.carry = false;
      timeOfDay.midnightPassed = false;
      break;
    }
    case 0x01: {  // set: CX:DX ticks
      uint32_t ticks = static_cast<uint32_t>(registers.cx) << 16 | registers.dx;
      baseAt(ticks % kClockTicksPerDay);
      timeOfDay.midnightPassed = false;
      registers.carry = false;
      break;
    }
    default:
      registers.carry = true;  // the real-time clock and the rest are not offered
      break;
  }
}

}  // namespace pc
