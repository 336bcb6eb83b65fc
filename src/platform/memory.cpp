// The two memory areas of the emulated PC, at their real-mode addresses: the colour text
// buffer (B800:0000, 32 KB) and the BIOS data area (0040:0000, 256 bytes).

#include "pc_machine.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint32_t kTextAddress = 0xB8000;
constexpr uint32_t kBiosDataAddress = 0x400;

uint32_t linearAddress(uint16_t segment, uint16_t offset) {
  // Several pairs reach one byte: B800:0010 and B801:0000 both give 0xB8010.
  return static_cast<uint32_t>(segment) * 16 + offset;
}

uint8_t readByte(uint32_t address) {
  // Unsigned subtraction lets one comparison check both ends: an address below the area, such as
  // 0xB7FFF, wraps to 0xFFFFFFFF and fails.
  if (address - kTextAddress < kTextBufferSize) return machine::video.text[address - kTextAddress];
  if (address - kBiosDataAddress < sizeof machine::biosData) {
    return machine::biosData[address - kBiosDataAddress];
  }
  return 0;
}

// Returns true when a cell of the text buffer changed.
bool writeByte(uint32_t address, uint8_t value) {
  if (address - kTextAddress < kTextBufferSize) {
    uint8_t& byte = machine::video.text[address - kTextAddress];
    bool changed = byte != value;
    byte = value;
    return changed;
  }
  if (address - kBiosDataAddress < sizeof machine::biosData) {
    machine::biosData[address - kBiosDataAddress] = value;
  }
  // A BIOS data write, or one outside both areas, which is dropped, counts as no change to the
  // page.
  return false;
}

void noteTextWrite(uint32_t address, bool changed) {
  if (address - kTextAddress >= kTextBufferSize) return;
  // Marked first, so that textWritten, which may present, finds the change; rewriting the same
  // value reaches only textWritten.
  if (changed) machine::pageChanged();
  machine::textWritten();
}

}  // namespace

uint8_t peekByte(uint16_t segment, uint16_t offset) {
  return readByte(linearAddress(segment, offset));
}

uint16_t peekWord(uint16_t segment, uint16_t offset) {
  uint32_t address = linearAddress(segment, offset);
  // Low byte at the lower address, as pokeWord stores it.
  return word(readByte(address + 1), readByte(address));
}

void pokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  uint32_t address = linearAddress(segment, offset);
  noteTextWrite(address, writeByte(address, value));
}

void pokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  uint32_t address = linearAddress(segment, offset);
  bool changed = writeByte(address, static_cast<uint8_t>(value));
  // The write stands left of ||: on the right, a changed low byte would skip it and the high byte
  // would be lost.
  changed = writeByte(address + 1, static_cast<uint8_t>(value >> 8)) || changed;
  noteTextWrite(address, changed);
}

}  // namespace pc
