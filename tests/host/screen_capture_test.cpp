// The reader of tmux captures that the end-to-end tests check screens with.

#include "support/screen_capture.h"

#include <gtest/gtest.h>

namespace {

// Attributes hold the background in the high half and the foreground in the low half. Terminal and
// PC number their colours differently: red on blue is 31 and 44 in the capture, but 4 on 1 in the
// PC's order, hence 0x14.
TEST(ScreenCapture, ReadsCharactersAndTheAttributesTheirColoursShow) {
  const struct {
    const char* what;
    const char* capture;
    int column;
    int row;
    char32_t character;
    // The two readings differ for bold black: with eight colours bold brightens the foreground to
    // 0x08, with sixteen it stays 0x00. A colour that has no PC counterpart gives -1.
    int eightColourAttribute;
    int sixteenColourAttribute;
  } cases[] = {
      {"plain text", "AB", 1, 0, U'B', 0x07, 0x07},
      {"a cell no line reaches", "AB", 3, 2, U' ', 0x07, 0x07},
      {"red on blue", "\033[31m\033[44mX", 0, 0, U'X', 0x14, 0x14},
      {"both in one code", "\033[32;47mX", 0, 0, U'X', 0x72, 0x72},
      {"bold black: dark grey with eight colours", "\033[1m\033[30m\033[40mY", 0, 0, U'Y', 0x08,
       0x00},
      {"bright foreground", "\033[94mZ", 0, 0, U'Z', 0x09, 0x09},
      {"palette colour of the first sixteen", "\033[38;5;12m\033[48;5;4mQ", 0, 0, U'Q', 0x19, 0x19},
      {"palette colour beyond them", "\033[38;5;200mQ", 0, 0, U'Q', -1, -1},
      {"direct colour", "\033[38;2;1;2;3mT", 0, 0, U'T', -1, -1},
      {"reverse of the defaults", "\033[7mR", 0, 0, U'R', 0x70, 0x70},
      {"reset", "\033[1;31;44mA\033[0mB", 1, 0, U'B', 0x07, 0x07},
      {"bold off", "\033[1;37mA\033[22mB", 1, 0, U'B', 0x07, 0x07},
      {"default foreground again", "\033[31;44mA\033[39mB", 1, 0, U'B', 0x17, 0x17},
      {"colours carry to the next line", "\033[44mA\nB", 0, 1, U'B', 0x17, 0x17},
      {"character set choice takes no cell", "\033(B\033[mXY", 1, 0, U'Y', 0x07, 0x07},
      {"UTF-8 frame", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", 2, 0, U'\u2557', 0x07, 0x07},
      {"two-byte UTF-8", "a\xC3\xA9", 1, 0, U'\u00E9', 0x07, 0x07},
      {"line cut at the width", "0123456789", 3, 0, U'3', 0x07, 0x07},
  };
  for (const auto& c : cases) {
    CapturedScreen screen = parseCapture(c.capture, 4, 3);
    // The grid is always filled to 4 * 3 = 12 cells, however short the capture, so the lookup
    // below stays in bounds.
    ASSERT_EQ(screen.cells.size(), 12u) << c.what;
    const CapturedCell& cell = screen.at(c.column, c.row);
    EXPECT_EQ(static_cast<uint32_t>(cell.character), static_cast<uint32_t>(c.character)) << c.what;
    EXPECT_EQ(pcAttributeOf(cell, true), c.eightColourAttribute) << c.what;
    EXPECT_EQ(pcAttributeOf(cell, false), c.sixteenColourAttribute) << c.what;
  }
}

TEST(ScreenCapture, LinesBeyondTheRowsAreLeftOutAndTextReadsBack) {
  CapturedScreen screen = parseCapture("ab\n\xE2\x94\x82x\nlast\nnever", 4, 3);
  // The arguments are column, row and number of cells. The frame character is one cell, though it
  // takes three bytes in UTF-8.
  EXPECT_EQ(screen.text(0, 1, 2), "\xE2\x94\x82x");
  EXPECT_EQ(screen.text(0, 2, 4), "last");
  // Nine cells are asked for, but only two remain from column 2 of a row of four.
  EXPECT_EQ(screen.text(2, 2, 9), "st");
}

}  // namespace
