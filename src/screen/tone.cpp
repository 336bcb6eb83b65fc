#include "screen/tone.h"

#include "platform/pc.h"

namespace {

constexpr uint16_t kTimer2 = 0x42;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kSystemControl = 0x61;
constexpr uint32_t kTimerClock = 1190000;  // a little under the real 1193180 Hz: tones sound high
constexpr uint32_t kSlowestDivisor = 0x10000;  // loaded as 0

}  // namespace

void tone(uint16_t frequency, uint32_t duration) {
  // Below 19 Hz the divisor does not fit the counter: such tones sound at the lowest pitch.
  uint32_t divisor = frequency == 0 ? kSlowestDivisor : kTimerClock / frequency;
  if (divisor > kSlowestDivisor) divisor = kSlowestDivisor;

  pc::outPort(kTimerControl, 0xB6);  // channel 2, low then high byte, square wave, binary
  pc::outPort(kTimer2, static_cast<uint8_t>(divisor));
  pc::outPort(kTimer2, static_cast<uint8_t>(divisor >> 8));
  uint8_t kept = pc::inPort(kSystemControl);
  pc::outPort(kSystemControl, 0x4F);  // timer gate and speaker data on
  biosWait(duration);
  pc::outPort(kSystemControl, kept);
}

void biosWait(uint32_t duration) {
  pc::Registers registers;
  registers.ax = 0x8600;
  registers.cx = static_cast<uint16_t>(duration >> 16);
  registers.dx = static_cast<uint16_t>(duration);
  pc::systemInterrupt(registers);
}

uint32_t clockTicks() {
  pc::Registers registers;
  registers.ax = 0x0000;
  pc::clockInterrupt(registers);
  return static_cast<uint32_t>(registers.cx) << 16 | registers.dx;
}

uint32_t millisecondsSince(uint32_t ticks) {
  uint32_t elapsed = (clockTicks() + pc::kClockTicksPerDay - ticks) % pc::kClockTicksPerDay;
  return static_cast<uint32_t>(uint64_t{elapsed} * pc::kTimerDivisor * 1000 / pc::kTimerHz);
}
