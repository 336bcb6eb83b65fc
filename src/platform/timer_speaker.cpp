// Timer channel 2 (ports 0x42, 0x43), the system control port B (0x61) that gates it onto the
// speaker, and the BIOS wait (INT 0x15 AH=0x86).

#include <chrono>
#include <thread>

#include "host/display.h"
#include "pc_machine.h"
#include "platform/pc.h"

namespace pc::machine {

Timer2 timer2;
uint8_t systemControl = 0;

namespace {

constexpr uint16_t kTimer2Port = 0x42;
constexpr uint16_t kTimerControlPort = 0x43;
constexpr uint16_t kSystemControlPort = 0x61;
void loadCount(uint16_t count) { timer2.divisor = count == 0 ? 0x10000 : count; }

void writeTimerControl(uint8_t value) {
  if ((value >> 6) != 2) return;  // only channel 2 is wired to anything here
  uint8_t access = (value >> 4) & 3;
  if (access == kLatch) return;  // nothing reads the count back
  timer2.access = access;
  timer2.mode = (value >> 1) & 7;
  if (timer2.mode > 5) timer2.mode -= 4;  // modes 6 and 7 are modes 2 and 3
  timer2.highByteNext = false;
}

void writeTimer2(uint8_t value) {
  switch (timer2.access) {
    case kLowByte:
      loadCount(value);
      break;
    case kHighByte:
      loadCount(static_cast<uint16_t>(value << 8));
      break;
    default:
      if (!timer2.highByteNext) {
        timer2.lowByte = value;
        timer2.highByteNext = true;
      } else {
        loadCount(word(value, timer2.lowByte));
        timer2.highByteNext = false;
      }
      break;
  }
}

void writeSystemControl(uint8_t value) {
  bool wasSounding = (systemControl & kSpeakerBits) == kSpeakerBits;
  systemControl = value;
  bool sounding = (systemControl & kSpeakerBits) == kSpeakerBits;
  if (sounding && !wasSounding && display() != nullptr) display()->bell();
}

}  // namespace

void resetSpeaker() {
  timer2 = Timer2{};
  systemControl = 0;
}

bool isSpeakerPort(uint16_t port) {
  return port == kTimer2Port || port == kTimerControlPort || port == kSystemControlPort;
}

uint8_t readSpeakerPort(uint16_t port) {
  // The timer's count is not emulated; its ports float like an open bus.
  return port == kSystemControlPort ? systemControl : 0xFF;
}

void writeSpeakerPort(uint16_t port, uint8_t value) {
  if (port == kTimerControlPort) writeTimerControl(value);
  if (port == kTimer2Port) writeTimer2(value);
  if (port == kSystemControlPort) writeSystemControl(value);
}

}  // namespace pc::machine

namespace pc {

void systemInterrupt(Registers& registers) {
  if (registers.ah() != 0x86) {
    registers.carry = true;  // AH = 0x86: function not supported
    registers.ax = word(0x86, registers.al());
    return;
  }
  machine::presentPending();
  uint32_t microseconds = static_cast<uint32_t>(registers.cx) << 16 | registers.dx;
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  registers.carry = false;
}

}  // namespace pc
