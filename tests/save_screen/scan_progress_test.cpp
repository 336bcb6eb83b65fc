#include "save_screen/scan_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/text_screen.h"
#include "screen/tone.h"
#include "support/save_fixture.h"

namespace {

class ScanProgressTest : public SaveTest {
 protected:
  // A row of another colour, so that a cell left out shows.
  static void blankRow() {
    for (int16_t column = 0; column < 90; ++column) putCell(column, 26, '#', 0x1F);
  }
};

TEST_F(ScanProgressTest, DrawsTheCountAndTheNameCutToTheWindow) {
  struct Case {
    bool assembler;
    int32_t count;
    const char* name;
    const char* shown;  // from column 25 up to the end of the name's field
  };
  const Case cases[] = {
      {false, 0, "MAIN.C", "00000 : MAIN.C                          "},
      {true, 12, "SOUND.ASM", "00012:SOUND.ASM                          "},
      {false, 99999, "BIG.C", "99999 : BIG.C                           "},
      // Larger counts would run into the name.
      {false, 100000, "BIG.C", "99999 : BIG.C                           "},
      {false, 2147483647, "HUGE.C", "99999 : HUGE.C                          "},
      {false, 7, "C:\\AVERYLONGDIRECTORYNAME\\ANOTHERONE\\X.C",
       "00007 : C:\\AVERYLONGDIRECTORYNAME\\ANOTHE"},
      {true, 7, "C:\\AVERYLONGDIRECTORYNAME\\ANOTHERONE\\X.INC",
       "00007:C:\\AVERYLONGDIRECTORYNAME\\ANOTHERON"},
      // A back-quote is a character of the name, not a colour.
      {false, 3, "A`1F2.H", "00003 : A`1F2.H                         "},
      {true, 0, "``.INC", "00000:``.INC                             "},
  };
  for (const Case& c : cases) {
    blankRow();
    ScreenCells before = screen();
    drawScanProgress(ScanProgress{"main.c", c.name, c.count, c.assembler, false});
    ScreenCells cells = screen();
    std::string shown = c.shown;
    EXPECT_EQ(rowText(cells, 26).substr(25, shown.size()), shown) << c.name;
    for (std::size_t i = 0; i < 90; ++i) {
      uint16_t cell = cells[26 * 90 + i];
      if (i >= 25 && i < 25 + shown.size()) {
        EXPECT_EQ(cell >> 8, 0x74) << c.name << " column " << i;
      } else {
        EXPECT_EQ(cell, before[26 * 90 + i]) << c.name << " column " << i;
      }
    }
  }
}

TEST_F(ScanProgressTest, ShownOnTheScreenAtANewTickOrBeforeAQuestion) {
  // A new tick: drawn and shown within a few offers (the clock is not read at every one).
  uint32_t tick = clockTicks();
  display.advanceClock(60);
  ASSERT_NE(clockTicks(), tick);
  int presents = display.presentCount();
  for (int offer = 0; offer < 100 && display.presentCount() == presents; ++offer) {
    showScanProgressOnScreen(ScanProgress{"main.c", "MAIN.C", 12, false, false});
  }
  EXPECT_GT(display.presentCount(), presents);
  EXPECT_EQ(display.rowText(26).substr(25, 14), "00012 : MAIN.C");

  // Before a question it is drawn whatever the tick; the question's wait shows it.
  showScanProgressOnScreen(ScanProgress{"main.c", "A.H", 3, false, true});
  EXPECT_EQ(rowText(screen(), 26).substr(25, 11), "00003 : A.H");
}

}  // namespace
