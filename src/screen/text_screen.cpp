#include "screen/text_screen.h"

#include "platform/pc.h"

TextScreen textScreen;

namespace {

constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint16_t kCrtcData = 0x3D5;
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint8_t kVerticalRetrace = 0x08;

void callVideo(uint16_t ax, uint16_t bx) {
  pc::Registers registers;
  registers.ax = ax;
  registers.bx = bx;
  pc::videoInterrupt(registers);
}

void writeCrtc(uint8_t index, uint8_t value) {
  pc::outPortWord(kCrtcIndex, pc::word(value, index));
}

// The byte offset of a cell in the text buffer, without any clipping; false when it lies
// outside the segment altogether (and so beyond the buffer).
bool cellOffset(int16_t column, int16_t row, uint16_t& offset) {
  int32_t byteOffset = (static_cast<int32_t>(row) * textScreen.columns + column) * 2;
  if (byteOffset < 0 || byteOffset > 0xFFFE) return false;
  offset = static_cast<uint16_t>(byteOffset);
  return true;
}

}  // namespace

void setupDisplay(int16_t modeType) {
  callVideo(0x1202, 0x0030);  // 400 scan lines at the next mode set
  callVideo(0x0003, 0x0000);  // mode 3: 80 x 25, every register and the data area reset
  if (modeType == 1) return;
  callVideo(0x1112, 0x0000);  // ROM 8 x 8 font: 50 rows at 400 lines
  callVideo(0x1200, 0x0020);  // the print-screen routine that copes with more than 25 rows
}

void widenTo90Columns() {
  pc::outPort(kCrtcIndex, 0x11);
  uint8_t retraceEnd = pc::inPort(kCrtcData);
  writeCrtc(0x11, retraceEnd & 0x7F);  // unlock registers 0 to 7

  // 90 displayed character clocks out of 112.
  static constexpr uint8_t kHorizontalTiming[6] = {0x6B, 0x59, 0x5A, 0x8E, 0x5F, 0x8D};
  for (uint8_t index = 0; index < 6; ++index) writeCrtc(index, kHorizontalTiming[index]);

  writeCrtc(0x11, retraceEnd);
  writeCrtc(0x13, 0x2D);      // 45 words, 90 cells, from one row to the next
  callVideo(0x1000, 0x0013);  // horizontal pixel panning 0
  pc::outPortWord(kSequencerIndex, pc::word(0x01, 0x01));  // 8-dot characters

  textScreen.columns = 90;
  pc::pokeWord(pc::kBiosDataSegment, 0x4A, 90);
  uint16_t rows = static_cast<uint16_t>(pc::peekByte(pc::kBiosDataSegment, 0x84) + 1);
  pc::pokeWord(pc::kBiosDataSegment, 0x4C, static_cast<uint16_t>(90 * rows * 2));
}

void putCell(int16_t column, int16_t row, uint8_t character, uint8_t attribute) {
  uint16_t offset;
  if (cellOffset(column, row, offset)) {
    pc::pokeWord(pc::kTextSegment, offset, pc::word(attribute, character));
  }
}

void putAttribute(int16_t column, int16_t row, uint8_t attribute) {
  uint16_t offset;
  if (cellOffset(column, row, offset)) {
    pc::pokeByte(pc::kTextSegment, static_cast<uint16_t>(offset + 1), attribute);
  }
}

uint8_t getCellChar(int16_t column, int16_t row) {
  uint16_t offset;
  return cellOffset(column, row, offset) ? pc::peekByte(pc::kTextSegment, offset) : 0;
}

uint8_t getCellAttribute(int16_t column, int16_t row) {
  uint16_t offset;
  if (!cellOffset(column, row, offset)) return 0;
  return pc::peekByte(pc::kTextSegment, static_cast<uint16_t>(offset + 1));
}

void setCursor(int16_t column, int16_t row) {
  pc::Registers registers;
  registers.ax = 0x0200;
  registers.bx = 0x0000;  // display page 0
  registers.dx = pc::word(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
  pc::videoInterrupt(registers);
}

void hideCursor() { setCursor(0, 50); }

void waitRetrace() {
  while ((pc::inPort(kInputStatus) & kVerticalRetrace) == 0) {
  }
  while ((pc::inPort(kInputStatus) & kVerticalRetrace) != 0) {
  }
}

void resetTextScreen() { textScreen = TextScreen{}; }
