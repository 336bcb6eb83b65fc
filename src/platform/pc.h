#pragma once
// The PC as the application sees it: BIOS software interrupts, I/O ports and the two memory
// areas it reads and writes (the colour text buffer at B800:0000, 32 KB, and the BIOS data area
// at 0040:0000, 256 bytes), and the mouse driver's interrupt. Everything here is emulated over
// the host (see pc_display.h).

#include <cstdint>

namespace pc {

// The general registers of a software interrupt, in and out, and the carry flag it returns.
struct Registers {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  bool carry = false;
  bool zero = false;  // INT 0x16 function 0x01: set when no key is waiting

  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  uint8_t bl() const { return static_cast<uint8_t>(bx); }
  uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
  uint8_t cl() const { return static_cast<uint8_t>(cx); }
  uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }
  uint8_t dl() const { return static_cast<uint8_t>(dx); }
};

inline uint16_t word(uint8_t high, uint8_t low) { return static_cast<uint16_t>(high << 8 | low); }

constexpr uint16_t kTextSegment = 0xB800;
// INT 0x16 function 0x02: the bit of the shift flags (AL) that is set while Alt is held.
constexpr uint8_t kAltHeld = 0x08;
constexpr uint16_t kBiosDataSegment = 0x0040;
// The BIOS clock (INT 0x1A): the timer's input clock over 65536 ticks a second, from midnight.
constexpr int64_t kTimerHz = 1193182;
constexpr int64_t kTimerDivisor = 65536;
constexpr uint32_t kClockTicksPerDay = 0x1800B0;
constexpr uint16_t kTextBufferSize = 0x8000;

void videoInterrupt(Registers& registers);     // INT 0x10, video.cpp
void systemInterrupt(Registers& registers);    // INT 0x15 (AH = 0x86: wait), timer_speaker.cpp
void keyboardInterrupt(Registers& registers);  // INT 0x16, keyboard.cpp
// INT 0x1A (AH = 0x00: the count of timer ticks, 18.2 a second, in CX:DX; AH = 0x01 sets
// it), bios_clock.cpp
void clockInterrupt(Registers& registers);
void mouseInterrupt(Registers& registers);  // INT 0x33, the mouse driver, mouse.cpp
// INT 0x2F AX = 0x1680, keyboard.cpp: the program is idle and gives up its time until the user
// does something: returns once a key or a mouse event waits (or at once when one already does),
// without a time limit, with AL = 0. Other functions are left as they are.
void multiplexInterrupt(Registers& registers);

// A service of this PC alone, which no BIOS has (video.cpp): the rectangle of the page that the
// user works in (an open window, the input field being edited, the focused list), kept in view
// by a display that shows only part of the page. A width or height of 0 names none; a mode set
// clears it.
void setRegionOfInterest(int16_t column, int16_t row, int16_t width, int16_t height);

// The ports (ports.cpp) lead to the video adapter (video.cpp), timer channel 2 and the speaker
// (timer_speaker.cpp).
uint8_t inPort(uint16_t port);
void outPort(uint16_t port, uint8_t value);
// One 16-bit write: the low byte to port, the high byte to port + 1.
void outPortWord(uint16_t port, uint16_t value);

// Memory (memory.cpp). Memory outside the two areas reads as 0 and ignores writes, as does any
// offset past an area.
uint8_t peekByte(uint16_t segment, uint16_t offset);
uint16_t peekWord(uint16_t segment, uint16_t offset);
void pokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void pokeWord(uint16_t segment, uint16_t offset, uint16_t value);

}  // namespace pc
