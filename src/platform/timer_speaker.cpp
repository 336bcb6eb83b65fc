// Timer channel 2 (ports 0x42, 0x43), the system control port B (0x61) that gates it onto the
// speaker, and the BIOS wait (INT 0x15 AH=0x86).

#include <chrono>
#include <thread>

#include "host/display.h"
#include "pc_machine.h"
#include "platform/pc.h"

namespace pc::machine {

Speaker speaker;

namespace {

constexpr uint16_t kTimer2Port = 0x42;
constexpr uint16_t kTimerControlPort = 0x43;
constexpr uint16_t kSystemControlPort = 0x61;
void loadCount(uint16_t count) { speaker.timer2.divisor = count == 0 ? 0x10000 : count; }

void writeTimerControl(uint8_t value) {
  if ((value >> 6) != 2) return;  // only channel 2 is wired to anything here
  uint8_t access = (value >> 4) & 3;
  if (access == kLatch) return;  // nothing reads the count back
  speaker.timer2.access = access;
  speaker.timer2.mode = (value >> 1) & 7;
  if (speaker.timer2.mode > 5) speaker.timer2.mode -= 4;  // modes 6 and 7 are modes 2 and 3
  speaker.timer2.highByteNext = false;
}

void writeTimer2(uint8_t value) {
  switch (speaker.timer2.access) {
    case kLowByte:
      loadCount(value);
      break;
    case kHighByte:
      loadCount(static_cast<uint16_t>(value << 8));
      break;
    default:
      if (!speaker.timer2.highByteNext) {
        speaker.timer2.lowByte = value;
        speaker.timer2.highByteNext = true;
      } else {
        loadCount(word(value, speaker.timer2.lowByte));
        speaker.timer2.highByteNext = false;
      }
      break;
  }
}

void writeSystemControl(uint8_t value) {
  bool wasSounding = (speaker.systemControl & kSpeakerBits) == kSpeakerBits;
  speaker.systemControl = value;
  bool sounding = (speaker.systemControl & kSpeakerBits) == kSpeakerBits;
  if (sounding && !wasSounding && display() != nullptr) display()->bell();
}

}  // namespace

void resetSpeaker() { speaker = Speaker{}; }

bool isSpeakerPort(uint16_t port) {
  return port == kTimer2Port || port == kTimerControlPort || port == kSystemControlPort;
}

uint8_t readSpeakerPort(uint16_t port) {
  // The timer's count is not emulated; its ports float like an open bus.
  return port == kSystemControlPort ? speaker.systemControl : 0xFF;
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
