// The I/O ports of the emulated PC: the VGA registers, timer channel 2 and the system control
// port. Ports that nothing answers read as 0xFF and ignore writes, as on an open bus.

#include "pc_machine.h"
#include "platform/pc.h"

namespace pc {

uint8_t inPort(uint16_t port) {
  if (machine::isVideoPort(port)) return machine::readVideoPort(port);
  if (machine::isSpeakerPort(port)) return machine::readSpeakerPort(port);
  return 0xFF;
}

void outPort(uint16_t port, uint8_t value) {
  if (machine::isVideoPort(port)) machine::writeVideoPort(port, value);
  if (machine::isSpeakerPort(port)) machine::writeSpeakerPort(port, value);
}

void outPortWord(uint16_t port, uint16_t value) {
  outPort(port, static_cast<uint8_t>(value));
  outPort(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace pc
