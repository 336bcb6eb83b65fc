// The VGA adapter in colour text mode: CRT controller, sequencer and attribute controller
// registers, the BIOS video service (INT 0x10) and the BIOS data area fields it keeps.

#include <cstring>

#include "host/display.h"
#include "pc_machine.h"
#include "platform/pc.h"

namespace pc::machine {

VideoAdapter video;
uint8_t biosData[0x100];

namespace {

// BIOS data area offsets.
constexpr uint8_t kVideoMode = 0x49;
constexpr uint8_t kColumns = 0x4A;          // word
constexpr uint8_t kPageSize = 0x4C;         // word, bytes
constexpr uint8_t kPageStart = 0x4E;        // word, bytes
constexpr uint8_t kCursorPositions = 0x50;  // 8 words, row in the high byte
constexpr uint8_t kActivePage = 0x62;
constexpr uint8_t kCrtcPort = 0x63;  // word
constexpr uint8_t kRowsMinusOne = 0x84;
constexpr uint8_t kCharacterHeight = 0x85;  // word
constexpr uint8_t kVgaFlags = 0x89;         // bits 7 and 4: the scan lines of the next mode set

constexpr uint8_t kVgaFlags400 = 0x10;
constexpr uint8_t kVgaFlags200 = 0x80;
constexpr uint8_t kScanLineBits = 0x90;

// CRT controller registers.
constexpr uint8_t kHorizontalDisplayEnd = 0x01;
constexpr uint8_t kOverflow = 0x07;
constexpr uint8_t kMaximumScanLine = 0x09;
constexpr uint8_t kCursorStart = 0x0A;
constexpr uint8_t kStartHigh = 0x0C;
constexpr uint8_t kCursorHigh = 0x0E;
constexpr uint8_t kVerticalRetraceEnd = 0x11;
constexpr uint8_t kVerticalDisplayEnd = 0x12;
constexpr uint8_t kOffset = 0x13;

constexpr uint8_t kWriteProtect = 0x80;     // in register 0x11: locks registers 0 to 7
constexpr uint8_t kLineCompareBit8 = 0x10;  // in register 7: writable even when locked
constexpr uint8_t kCursorDisabled = 0x20;   // in register 0x0A
constexpr uint8_t kDoubleScan = 0x80;       // in register 9

constexpr uint16_t kBlankCell = 0x0720;  // space, light grey on black

// Mode 3, 80 by 25, at 400 scan lines with the 9 by 16 font.
constexpr uint8_t kMode3Crtc[kCrtcRegisters] = {
    0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
    0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF};
constexpr uint8_t kMode3Sequencer[kSequencerRegisters] = {0x03, 0x00, 0x03, 0x00, 0x02};
constexpr uint8_t kMode3Attribute[kAttributeRegisters] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14,
                                                          0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
                                                          0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00};

constexpr uint8_t kSequencerClocking = 0x01;
constexpr uint8_t kEightDots = 0x01;
constexpr uint8_t kAttributeModeControl = 0x10;
constexpr uint8_t kAttributePanning = 0x13;

void setDataWord(uint8_t offset, uint16_t value) {
  biosData[offset] = static_cast<uint8_t>(value);
  biosData[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t dataWord(uint8_t offset) {
  return static_cast<uint16_t>(biosData[offset] | biosData[offset + 1] << 8);
}

int verticalDisplayEnd() {
  const uint8_t* crtc = video.crtc;
  return crtc[kVerticalDisplayEnd] | (crtc[kOverflow] & 0x02) << 7 | (crtc[kOverflow] & 0x40) << 3;
}

void setVerticalDisplayEnd(int value) {
  uint8_t* crtc = video.crtc;
  crtc[kVerticalDisplayEnd] = static_cast<uint8_t>(value);
  crtc[kOverflow] =
      static_cast<uint8_t>((crtc[kOverflow] & ~0x42) | (value >> 7 & 0x02) | (value >> 3 & 0x40));
}

int lineRepeat() { return video.crtc[kMaximumScanLine] & kDoubleScan ? 2 : 1; }

// INT 0x10 AH=0x00 with AL=3. The scan lines come from the last selection (AH=0x12 BL=0x30).
void setTextMode3() {
  std::memcpy(video.crtc, kMode3Crtc, sizeof kMode3Crtc);
  std::memcpy(video.sequencer, kMode3Sequencer, sizeof kMode3Sequencer);
  std::memcpy(video.attribute, kMode3Attribute, sizeof kMode3Attribute);
  video.crtcIndex = 0;
  video.sequencerIndex = 0;
  video.inRetrace = false;
  std::memset(video.regionOfInterest, 0, sizeof video.regionOfInterest);

  int characterHeight = 16;
  uint8_t scanLines = biosData[kVgaFlags] & kScanLineBits;
  if (scanLines == 0) {  // 350 lines, the 9 by 14 font
    characterHeight = 14;
    video.crtc[0x06] = 0xBF;
    video.crtc[0x10] = 0x83;
    video.crtc[0x11] = 0x85;
    setVerticalDisplayEnd(349);
    video.crtc[0x15] = 0x63;
    video.crtc[0x16] = 0xBA;
    video.crtc[kMaximumScanLine] = 0x4D;
    video.crtc[kCursorStart] = 0x0B;
    video.crtc[kCursorStart + 1] = 0x0C;
  } else if (scanLines == kVgaFlags200) {  // 200 lines shown twice, the 8 by 8 font
    characterHeight = 8;
    video.crtc[kMaximumScanLine] = 0xC7;
    video.crtc[kCursorStart] = 0x06;
    video.crtc[kCursorStart + 1] = 0x07;
    video.sequencer[kSequencerClocking] = kEightDots;
    video.attribute[kAttributeModeControl] = 0x08;
    video.attribute[kAttributePanning] = 0x00;
  }

  for (uint16_t i = 0; i < kTextBufferSize; i += 2) {
    video.text[i] = static_cast<uint8_t>(kBlankCell);
    video.text[i + 1] = static_cast<uint8_t>(kBlankCell >> 8);
  }

  biosData[kVideoMode] = 3;
  setDataWord(kColumns, 80);
  setDataWord(kPageSize, 0x1000);
  setDataWord(kPageStart, 0);
  std::memset(biosData + kCursorPositions, 0, 16);
  biosData[kActivePage] = 0;
  setDataWord(kCrtcPort, 0x3D4);
  biosData[kRowsMinusOne] = 24;
  setDataWord(kCharacterHeight, static_cast<uint16_t>(characterHeight));
  pageChanged();
}

// INT 0x10 AX=0x1111, 0x1112, 0x1114: a ROM font of the given height, and the rows recomputed
// for the scan lines of the current mode.
void loadRomFont(int characterHeight) {
  int scanLines = verticalDisplayEnd() + 1;
  int rows = scanLines / (characterHeight * lineRepeat());
  video.crtc[kMaximumScanLine] =
      static_cast<uint8_t>((video.crtc[kMaximumScanLine] & 0xE0) | (characterHeight - 1));
  setVerticalDisplayEnd(rows * characterHeight * lineRepeat() - 1);
  biosData[kRowsMinusOne] = static_cast<uint8_t>(rows - 1);
  setDataWord(kCharacterHeight, static_cast<uint16_t>(characterHeight));
  setDataWord(kPageSize, static_cast<uint16_t>(rows * dataWord(kColumns) * 2));
  pageChanged();
}

// INT 0x10 AH=0x12 BL=0x30: AL 0, 1, 2 select 200, 350, 400 scan lines for the next mode set.
bool selectScanLines(uint8_t selection) {
  static constexpr uint8_t kFlags[3] = {kVgaFlags200, 0x00, kVgaFlags400};
  if (selection > 2) return false;
  uint8_t others = biosData[kVgaFlags] & static_cast<uint8_t>(~kScanLineBits);
  biosData[kVgaFlags] = static_cast<uint8_t>(others | kFlags[selection]);
  return true;
}

// INT 0x10 AH=0x02: the data area keeps every page's cursor; the active page's goes to the CRTC.
void setCursorPosition(uint8_t page, uint8_t row, uint8_t column) {
  page &= 7;
  setDataWord(static_cast<uint8_t>(kCursorPositions + page * 2), word(row, column));
  if (page != biosData[kActivePage]) return;
  int location = dataWord(kPageStart) / 2 + row * dataWord(kColumns) + column;
  video.crtc[kCursorHigh] = static_cast<uint8_t>(location >> 8);
  video.crtc[kCursorHigh + 1] = static_cast<uint8_t>(location);
  pageChanged();
}

void writeCrtc(uint8_t index, uint8_t value) {
  if (index >= kCrtcRegisters) return;
  if (index <= 7 && (video.crtc[kVerticalRetraceEnd] & kWriteProtect)) {
    if (index != kOverflow) return;
    value = static_cast<uint8_t>((video.crtc[kOverflow] & ~kLineCompareBit8) |
                                 (value & kLineCompareBit8));
  }
  video.crtc[index] = value;
  pageChanged();
}

constexpr uint8_t kUnusedPortValue = 0xFF;
constexpr uint16_t kColourDisplay = 0x0008;      // VGA with an analog colour display
constexpr uint16_t kMonochromeDisplay = 0x0007;  // VGA with an analog monochrome display

}  // namespace

void resetVideo() {
  // The whole adapter and data area, so that no field keeps what ran before; then mode 3.
  video = VideoAdapter{};
  std::memset(biosData, 0, sizeof biosData);
  biosData[kVgaFlags] = 0x01 | kVgaFlags400;  // VGA active, 400 lines as at power-on
  setTextMode3();
}

bool isVideoPort(uint16_t port) {
  return port == 0x3D4 || port == 0x3D5 || port == 0x3C4 || port == 0x3C5 || port == 0x3DA;
}

uint8_t readVideoPort(uint16_t port) {
  switch (port) {
    case 0x3D4:
      return video.crtcIndex;
    case 0x3D5:
      return video.crtcIndex < kCrtcRegisters ? video.crtc[video.crtcIndex] : kUnusedPortValue;
    case 0x3C4:
      return video.sequencerIndex;
    case 0x3C5:
      return video.sequencerIndex < kSequencerRegisters ? video.sequencer[video.sequencerIndex]
                                                        : kUnusedPortValue;
    case 0x3DA:
      // Every read moves on to the next phase, so that a wait for the retrace and for its end
      // both finish. A program that polls here waits for the screen: show it.
      presentPending();
      video.inRetrace = !video.inRetrace;
      return video.inRetrace ? 0x09 : 0x00;  // bit 3 vertical retrace, bit 0 display disabled
    default:
      return kUnusedPortValue;
  }
}

void writeVideoPort(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3D4:
      video.crtcIndex = value;
      break;
    case 0x3D5:
      writeCrtc(video.crtcIndex, value);
      break;
    case 0x3C4:
      video.sequencerIndex = value;
      break;
    case 0x3C5:
      if (video.sequencerIndex < kSequencerRegisters) video.sequencer[video.sequencerIndex] = value;
      break;
    default:
      break;
  }
}

PageLayout pageLayout() {
  const uint8_t* crtc = video.crtc;
  PageLayout page;
  page.columns = crtc[kHorizontalDisplayEnd] + 1;
  page.stride = crtc[kOffset] * 2;
  int characterHeight = (crtc[kMaximumScanLine] & 0x1F) + 1;
  page.rows = (verticalDisplayEnd() + 1) / (characterHeight * lineRepeat());
  page.start = crtc[kStartHigh] << 8 | crtc[kStartHigh + 1];
  std::memcpy(page.regionOfInterest, video.regionOfInterest, sizeof page.regionOfInterest);
  if (crtc[kCursorStart] & kCursorDisabled) return page;
  int offset = (crtc[kCursorHigh] << 8 | crtc[kCursorHigh + 1]) - page.start;
  if (offset < 0) return page;
  int row = page.stride > 0 ? offset / page.stride : (offset < page.columns ? 0 : page.rows);
  int column = page.stride > 0 ? offset % page.stride : offset;
  if (row < page.rows && column < page.columns) {
    page.cursorColumn = column;
    page.cursorRow = row;
  }
  return page;
}

}  // namespace pc::machine

namespace pc {

void setRegionOfInterest(int16_t column, int16_t row, int16_t width, int16_t height) {
  int16_t region[4] = {column, row, width, height};
  if (std::memcmp(region, machine::video.regionOfInterest, sizeof region) == 0) return;
  std::memcpy(machine::video.regionOfInterest, region, sizeof region);
  machine::pageChanged();
}

void videoInterrupt(Registers& registers) {
  using namespace machine;
  switch (registers.ah()) {
    case 0x00:
      if (registers.al() == 0x03) setTextMode3();
      break;
    case 0x02:
      setCursorPosition(registers.bh(), registers.dh(), registers.dl());
      break;
    case 0x10:
      if (registers.al() == 0x00 && registers.bl() < kAttributeRegisters) {
        video.attribute[registers.bl()] = registers.bh();
      }
      break;
    case 0x11:
      if (registers.al() == 0x11) loadRomFont(14);
      if (registers.al() == 0x12) loadRomFont(8);
      if (registers.al() == 0x14) loadRomFont(16);
      break;
    case 0x12:
      if (registers.bl() == 0x30 && selectScanLines(registers.al())) {
        registers.ax = word(registers.ah(), 0x12);  // the function is supported
      } else if (registers.bl() == 0x20) {
        video.alternatePrintScreen = true;
      }
      break;
    case 0x1A:
      // The display combination: a VGA with a colour display (8), or with a monochrome one
      // (7) where the attached display shows no colours.
      if (registers.al() == 0x00) {
        host::Display* shown = display();
        bool colour = shown == nullptr || shown->showsColour();
        registers.ax = word(registers.ah(), 0x1A);  // the function is supported
        registers.bx = colour ? kColourDisplay : kMonochromeDisplay;
      }
      break;
    default:
      break;
  }
}

}  // namespace pc
