/*
 * Checks the emulated text-mode video through its three ways in: the video interrupt, the CRTC and
 * sequencer ports, and the text buffer with the BIOS data area. The same facts show up in several
 * places, so the tests change one and read the others: a font load alters the rows in the visible
 * page and in the data area, and a CRTC write alters columns or stride. A scan line choice waits
 * for the next mode set, and the CRTC lock must be lifted before register 1 takes a new width.
 */
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"
#include "support/screen_text.h"

namespace {

pc::Registers video(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
  pc::Registers registers;
  registers.ax = ax;
  registers.bx = bx;
  registers.dx = dx;
  pc::videoInterrupt(registers);
  return registers;
}

uint8_t dataByte(uint16_t offset) { return pc::peekByte(pc::kBiosDataSegment, offset); }
uint16_t dataWord(uint16_t offset) { return pc::peekWord(pc::kBiosDataSegment, offset); }

bool bufferIsBlank() {
  // A blank cell is a space, 0x20, with attribute 0x07; the step is 2 because a cell is a word.
  for (uint16_t offset = 0; offset < pc::kTextBufferSize; offset += 2) {
    if (pc::peekWord(pc::kTextSegment, offset) != 0x0720) return false;
  }
  return true;
}

using VideoTest = EmulatedPcTest;

TEST_F(VideoTest, PowersOnInMode3With80By25Cells) {
  pc::VisiblePage page = pc::visiblePage();
  EXPECT_EQ(page.columns, 80);
  EXPECT_EQ(page.rows, 25);
  EXPECT_EQ(page.stride, 80);
  EXPECT_EQ(dataByte(0x49), 3);
  EXPECT_EQ(dataWord(0x4A), 80);
  EXPECT_EQ(dataByte(0x84), 24);
  EXPECT_EQ(dataWord(0x85), 16);
  EXPECT_EQ(sequencerRegister(0x01) & 0x01, 0) << "9-dot characters";
  EXPECT_EQ(pc::attributeControllerRegister(0x13), 0x08);
  EXPECT_TRUE(bufferIsBlank());
}

TEST_F(VideoTest, ScanLineSelectionShapesTheNextModeSetAndTheRomFontLoad) {
  struct Case {
    uint8_t selection;
    int characterHeight;
    int dotWidth;
    int rowsWith8x8Font;
  };
  // Rows times character height gives the scan lines: 25 * 8 = 200, 25 * 14 = 350, 25 * 16 = 400.
  // With 8-line characters these hold 25, 43 (350 / 8, rounded down) and 50 rows.
  const Case cases[] = {{0, 8, 8, 25}, {1, 14, 9, 43}, {2, 16, 9, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    pc::resetMachine();
    EXPECT_EQ(video(static_cast<uint16_t>(0x1200 | c.selection), 0x30).al(), 0x12);
    EXPECT_EQ(dataWord(0x85), 16) << "nothing changes before the mode set";

    video(0x0003);
    EXPECT_EQ(pc::visiblePage().rows, 25);
    EXPECT_EQ(dataWord(0x85), c.characterHeight);
    // The register keeps the height less one in its low five bits: 15 for 16 lines.
    EXPECT_EQ((crtcRegister(0x09) & 0x1F) + 1, c.characterHeight);
    EXPECT_EQ(sequencerRegister(0x01) & 0x01 ? 8 : 9, c.dotWidth);

    video(0x1112, 0x0000);
    EXPECT_EQ(pc::visiblePage().rows, c.rowsWith8x8Font);
    EXPECT_EQ(dataByte(0x84), c.rowsWith8x8Font - 1);
    EXPECT_EQ(dataWord(0x85), 8);
    EXPECT_EQ(dataWord(0x4C), 80 * c.rowsWith8x8Font * 2);
  }
}

TEST_F(VideoTest, AnUnknownScanLineSelectionIsRefusedAndChangesNothing) {
  EXPECT_EQ(video(0x1203, 0x30).al(), 0x03);
  video(0x0003);
  EXPECT_EQ(dataWord(0x85), 16);
}

TEST_F(VideoTest, Bit7OfRegister0x11LocksRegisters0To7ExceptTheLineCompareBit) {
  ASSERT_NE(crtcRegister(0x11) & 0x80, 0);
  pc::outPortWord(0x3D4, 0x5901);
  EXPECT_EQ(crtcRegister(0x01), 0x4F);
  // Writes 0 to all bits of register 7; just bit 4 takes it, and the low four stay set.
  pc::outPortWord(0x3D4, 0x0007);
  EXPECT_EQ(crtcRegister(0x07), 0x0F) << "only bit 4 of register 7 may change";

  // Clears bit 7 and keeps the rest; then 0x59, which is 89, gives 89 + 1 = 90 columns.
  pc::outPortWord(0x3D4, pc::word(crtcRegister(0x11) & 0x7F, 0x11));
  pc::outPortWord(0x3D4, 0x5901);
  EXPECT_EQ(crtcRegister(0x01), 0x59);
  EXPECT_EQ(pc::visiblePage().columns, 90);
}

TEST_F(VideoTest, IndexAndDataPortsTakeByteAndWordWrites) {
  pc::outPort(0x3D4, 0x13);
  // Counted in pairs of cells: 0x2D is 45, hence the stride of 90.
  pc::outPort(0x3D5, 0x2D);
  EXPECT_EQ(pc::inPort(0x3D4), 0x13);
  EXPECT_EQ(pc::inPort(0x3D5), 0x2D);
  EXPECT_EQ(pc::visiblePage().stride, 90);

  // A word write puts the low byte in the index port and the high byte in the data port, here 1
  // into register 1.
  pc::outPortWord(0x3C4, 0x0101);
  EXPECT_EQ(pc::inPort(0x3C4), 0x01);
  EXPECT_EQ(pc::inPort(0x3C5), 0x01);
  pc::outPort(0x3C4, 0x04);
  EXPECT_EQ(pc::inPort(0x3C5), 0x02);

  pc::outPort(0x3D4, 0x40);  // no such register
  EXPECT_EQ(pc::inPort(0x3D5), 0xFF);
}

TEST_F(VideoTest, TheDisplayShowsThePageTheRegistersDescribe) {
  pc::outPortWord(0x3D4, 0x0E11);  // unlock
  pc::outPortWord(0x3D4, 0x5901);  // 90 columns shown
  pc::outPortWord(0x3D4, 0x2D13);  // 90 cells per row
  video(0x1112, 0x0000);           // 50 rows
  pc::pokeWord(pc::kTextSegment, (1 * 90 + 0) * 2, 0x1E41);
  pc::pokeWord(pc::kTextSegment, (49 * 90 + 89) * 2, 0x1F5A);

  pc::Registers keyTest;
  keyTest.ax = 0x0100;
  pc::keyboardInterrupt(keyTest);
  ASSERT_EQ(display.columns(), 90);
  ASSERT_EQ(display.rows(), 50);
  EXPECT_EQ(display.cell(0, 1).character, 'A');
  EXPECT_EQ(display.cell(0, 1).attribute, 0x1E);
  EXPECT_EQ(display.cell(89, 49).character, 'Z');
}

TEST_F(VideoTest, TheRetraceBitTogglesSoThatAWaitForItAndForItsEndFinish) {
  // Shared by both loops, so a bit stuck either way ends the test in a failure after 10 reads.
  int reads = 0;
  while ((pc::inPort(0x3DA) & 0x08) == 0 && reads < 10) ++reads;
  while ((pc::inPort(0x3DA) & 0x08) != 0 && reads < 10) ++reads;
  EXPECT_LT(reads, 10);
}

TEST_F(VideoTest, CursorPositionIsKeptInTheDataAreaAndShownForTheActivePage) {
  video(0x0200, 0x0000, 0x0507);
  EXPECT_EQ(dataWord(0x50), 0x0507);
  // Registers 0x0E and 0x0F hold the high and low byte of a cell number, not a byte offset: 407 is
  // 0x0197.
  EXPECT_EQ(crtcRegister(0x0E) << 8 | crtcRegister(0x0F), 5 * 80 + 7);
  EXPECT_EQ(pc::visiblePage().cursorColumn, 7);
  EXPECT_EQ(pc::visiblePage().cursorRow, 5);

  video(0x0200, 0x0100, 0x0102);  // page 1 is not shown
  // The data area keeps one word for each page from 0x50 on, so page 1 is at 0x52.
  EXPECT_EQ(dataWord(0x52), 0x0102);
  EXPECT_EQ(pc::visiblePage().cursorColumn, 7);

  video(0x0200, 0x0000, 0x1900);  // row 25: below the page
  EXPECT_EQ(pc::visiblePage().cursorColumn, -1);
  EXPECT_EQ(pc::visiblePage().cursorRow, -1);
}

TEST_F(VideoTest, PanningRegisterAndPrintScreenSelection) {
  video(0x1000, 0x0013);
  EXPECT_EQ(pc::attributeControllerRegister(0x13), 0x00);
  EXPECT_FALSE(pc::alternatePrintScreenSelected());
  video(0x1200, 0x0020);
  EXPECT_TRUE(pc::alternatePrintScreenSelected());
}

TEST_F(VideoTest, SettingMode3ResetsRegistersDataAreaAndBuffer) {
  video(0x1112, 0x0000);
  pc::outPortWord(0x3D4, 0x0E11);
  pc::outPortWord(0x3D4, 0x5901);
  pc::outPortWord(0x3D4, 0x2D13);
  pc::outPortWord(0x3C4, 0x0101);
  pc::pokeWord(pc::kBiosDataSegment, 0x4A, 90);
  pc::pokeWord(pc::kTextSegment, 0, 0x1234);

  video(0x0003);
  pc::VisiblePage page = pc::visiblePage();
  EXPECT_EQ(page.columns, 80);
  EXPECT_EQ(page.rows, 25);
  EXPECT_EQ(page.stride, 80);
  EXPECT_EQ(sequencerRegister(0x01) & 0x01, 0);
  EXPECT_EQ(dataWord(0x4A), 80);
  EXPECT_EQ(dataByte(0x84), 24);
  EXPECT_EQ(dataWord(0x85), 16);
  EXPECT_NE(crtcRegister(0x11) & 0x80, 0);
  EXPECT_TRUE(bufferIsBlank());
}

TEST_F(VideoTest, OtherModesAreNotEmulatedAndChangeNothing) {
  pc::pokeWord(pc::kTextSegment, 0, 0x1234);
  video(0x0013);
  EXPECT_EQ(pc::peekWord(pc::kTextSegment, 0), 0x1234);
  EXPECT_EQ(dataByte(0x49), 3);
}

}  // namespace
