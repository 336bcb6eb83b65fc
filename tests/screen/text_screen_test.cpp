/*
 * Checks the text screen down to the emulated hardware: the BIOS data area and video registers
 * after start-up and exit, the way a column and a row become a place in the buffer, and the
 * cursor. Cell writes can be read back from the buffer at once, but the display is brought up to
 * date by a key test or a retrace wait, so one of them comes before each look at what it shows.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"
#include "support/screen_text.h"

namespace {

uint8_t dataByte(uint16_t offset) { return pc::peekByte(pc::kBiosDataSegment, offset); }
uint16_t dataWord(uint16_t offset) { return pc::peekWord(pc::kBiosDataSegment, offset); }

// Function 1 in AH tests for a key without waiting for one, so this returns even when no key is
// queued.
void showPage() {
  pc::Registers keyTest;
  keyTest.ax = 0x0100;
  pc::keyboardInterrupt(keyTest);
}

using TextScreenTest = WorkingScreenTest;

TEST_F(TextScreenTest, StartUpGivesA90By50ScreenAndSaysSoInTheDataArea) {
  // The data area keeps the number of the last row, 49 for 50 rows, and the page size in bytes: 90
  // * 50 cells of two bytes make 9000.
  EXPECT_EQ(dataWord(0x4A), 90);
  EXPECT_EQ(dataByte(0x84), 49);
  EXPECT_EQ(dataWord(0x4C), 9000);
  EXPECT_EQ(dataWord(0x85), 8);
  EXPECT_EQ(textScreen.columns, 90);

  const uint8_t timing[6] = {0x6B, 0x59, 0x5A, 0x8E, 0x5F, 0x8D};
  for (uint8_t i = 0; i < 6; ++i) EXPECT_EQ(crtcRegister(i), timing[i]) << "register " << int{i};
  EXPECT_EQ(crtcRegister(0x13), 0x2D);
  EXPECT_NE(crtcRegister(0x11) & 0x80, 0) << "the write lock is back";
  EXPECT_EQ(sequencerRegister(0x01) & 0x01, 1) << "8-dot characters";
  EXPECT_EQ(pc::attributeControllerRegister(0x13), 0);
  EXPECT_TRUE(pc::alternatePrintScreenSelected());

  showPage();
  EXPECT_EQ(display.columns(), 90);
  EXPECT_EQ(display.rows(), 50);
}

TEST_F(TextScreenTest, ExitLeavesTheStandard80By25ModeCleared) {
  // Gives the mode change something to clear; the cell lies within the 2000 cells read below.
  putCell(5, 5, 'X', 0x4F);
  setupDisplay(1);
  pc::VisiblePage page = pc::visiblePage();
  EXPECT_EQ(page.columns, 80);
  EXPECT_EQ(page.rows, 25);
  EXPECT_EQ(page.stride, 80);
  EXPECT_EQ(dataWord(0x4A), 80);
  EXPECT_EQ(dataByte(0x84), 24);
  EXPECT_EQ(dataWord(0x85), 16);
  // The low five bits of this register hold the character height less one.
  EXPECT_EQ((crtcRegister(0x09) & 0x1F) + 1, 16);
  EXPECT_EQ(sequencerRegister(0x01) & 0x01, 0) << "9-dot characters";
  EXPECT_EQ(screenText(0, 0, 2000, 80), std::string(2000, ' '));
  EXPECT_TRUE(rowAttributesAre(0, 0, 2000, 0x07));
}

TEST_F(TextScreenTest, CellsAreAddressedWithoutClipping) {
  struct Case {
    int16_t column;
    int16_t row;
    // Worked out as (row * 90 + column) * 2: column 3 of row 182 gives 32766. Row 365 gives 65700,
    // which would become 164 if it were cut to 16 bits.
    int offset;  // byte offset in the buffer; -1 when the write must change nothing
  };
  const Case cases[] = {
      {0, 0, 0},       {89, 49, 8998}, {90, 3, 4 * 180},  // column 90 is column 0 of the next row
      {100, 0, 200},   {0, 50, 9000},                     // below the page, still in the buffer
      {3, 182, 32766},                                    // the last cell of the buffer
      {0, 183, -1},                                       // past the buffer
      {0, 364, -1},    {0, 365, -1},  // past 64 KB: must not wrap round to the start
      {-1, 0, -1},     {0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.column << ", " << c.row << ")");
    std::vector<uint8_t> before = textBufferBytes();
    putCell(c.column, c.row, 'Q', 0x4E);
    std::vector<uint8_t> after = textBufferBytes();
    if (c.offset < 0) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(after[c.offset], 'Q');
    EXPECT_EQ(after[c.offset + 1], 0x4E);
    // With the two written bytes put back, comparing the whole buffers finds a change anywhere
    // else.
    after[c.offset] = before[c.offset];
    after[c.offset + 1] = before[c.offset + 1];
    EXPECT_EQ(after, before) << "one cell and nothing else";
    EXPECT_EQ(getCellChar(c.column, c.row), 'Q');
    EXPECT_EQ(getCellAttribute(c.column, c.row), 0x4E);
  }
}

TEST_F(TextScreenTest, RowFiftyLiesOutsideTheVisiblePage) {
  // Brings the display up to date first, so that a further present could only come from the write
  // to row 50.
  showPage();
  int presents = display.presentCount();
  putCell(0, 50, 'Q', 0x4E);
  showPage();
  EXPECT_EQ(display.presentCount(), presents);
  EXPECT_EQ(display.rows(), 50);
}

TEST_F(TextScreenTest, PutAttributeKeepsTheCharacter) {
  putCell(10, 10, 'K', 0x17);
  putAttribute(10, 10, 0x4F);
  EXPECT_EQ(getCellChar(10, 10), 'K');
  EXPECT_EQ(getCellAttribute(10, 10), 0x4F);
}

TEST_F(TextScreenTest, TheCursorIsShownWhereSetAndHiddenOnRowFifty) {
  setCursor(12, 34);
  showPage();
  EXPECT_EQ(display.cursorColumn(), 12);
  EXPECT_EQ(display.cursorRow(), 34);
  // The row is in the high byte and the column in the low one: 34 is 0x22 and 12 is 0x0C.
  EXPECT_EQ(dataWord(0x50), 0x220C);

  hideCursor();
  showPage();
  EXPECT_FALSE(display.cursorVisible());
  EXPECT_EQ(dataWord(0x50), 0x3200) << "column 0, row 50";
}

TEST_F(TextScreenTest, WaitingForTheRetraceShowsThePageAndReturns) {
  putCell(0, 0, 'R', 0x17);
  waitRetrace();
  EXPECT_EQ(display.cell(0, 0).character, 'R');
}

}  // namespace
