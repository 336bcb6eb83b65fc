#pragma once
// The emulated devices behind pc.h, as the files of the platform share them. Not for the
// application: it sees only the interrupts, ports and memory of pc.h.

#include <cstdint>
#include <memory>

#include "platform/pc.h"

namespace host {
class Display;
}

namespace pc::machine {

// --- VGA adapter (video.cpp) ---

constexpr int kCrtcRegisters = 0x19;
constexpr int kSequencerRegisters = 0x05;
constexpr int kAttributeRegisters = 0x15;

struct VideoAdapter {
  uint8_t text[kTextBufferSize] = {};
  uint8_t crtc[kCrtcRegisters] = {};
  uint8_t crtcIndex = 0;
  uint8_t sequencer[kSequencerRegisters] = {};
  uint8_t sequencerIndex = 0;
  uint8_t attribute[kAttributeRegisters] = {};
  bool inRetrace = false;             // input status bit 3, toggled by every read
  bool alternatePrintScreen = false;  // the print-screen routine for more than 25 rows
  // setRegionOfInterest: the first cell, then the size; a width or height of 0 names none.
  int16_t regionOfInterest[4] = {};
};

extern VideoAdapter video;
extern uint8_t biosData[0x100];  // 0040:0000

void resetVideo();
uint8_t readVideoPort(uint16_t port);
void writeVideoPort(uint16_t port, uint8_t value);
bool isVideoPort(uint16_t port);

// What the CRT controller displays: cells per row shown, rows shown, cells from one row to the
// next, the first cell, and the cursor on the page (-1, -1 when hidden or off the page).
struct PageLayout {
  int columns = 0;
  int rows = 0;
  int stride = 0;
  int start = 0;
  int cursorColumn = -1;
  int cursorRow = -1;
  int16_t regionOfInterest[4] = {};  // column, row, width, height
};
PageLayout pageLayout();

// --- Keyboard (keyboard.cpp) ---

void resetKeyboard();

// --- Mouse driver (mouse.cpp) ---

void resetMouse();
// Takes what the display's mouse did into the driver's counts, as the mouse's own interrupt
// would have: called whenever the display says an event came.
void collectMouseEvents();

// --- Time of day (bios_clock.cpp) ---

void resetTimeOfDay();
// Another display, with a clock of its own, is attached.
void timeOfDayClockChanged();

// --- Timer channel 2 and speaker (timer_speaker.cpp) ---

enum TimerAccess : uint8_t { kLatch = 0, kLowByte = 1, kHighByte = 2, kLowThenHigh = 3 };

struct Timer2 {
  uint8_t access = kLowThenHigh;
  uint8_t mode = 0;
  bool highByteNext = false;
  uint8_t lowByte = 0;
  uint32_t divisor = 0;  // 0 until a count is loaded
};

constexpr uint8_t kSpeakerBits = 0x03;  // port 0x61: bit 0 timer 2 gate, bit 1 speaker data

// The timer channel and the port that gates it onto the speaker, as one record.
struct Speaker {
  Timer2 timer2;
  uint8_t systemControl = 0;  // port 0x61; reads back as written: the status bits are not emulated
};
extern Speaker speaker;

void resetSpeaker();
uint8_t readSpeakerPort(uint16_t port);
void writeSpeakerPort(uint16_t port, uint8_t value);
bool isSpeakerPort(uint16_t port);

// --- The attached display (pc_display.cpp) ---

host::Display* display();
void adoptDisplay(std::unique_ptr<host::Display> owned);
// Something the page shows may have changed (cells, registers, cursor).
void pageChanged();
// A cell of the text buffer was written: also presents now and then while nobody waits.
void textWritten();
// The application waits: show the page if it changed since it was last shown.
void presentPending();
// The display has no more input: restore it and end the program.
[[noreturn]] void endOfInput();

}  // namespace pc::machine
