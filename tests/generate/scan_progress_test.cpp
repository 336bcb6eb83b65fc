#include "generate/scan_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "save_fixture.h"
#include "screen/color_text.h"
#include "screen/text_screen.h"

namespace {

class ScanProgressTest : public SaveTest {
 protected:
  // A row of another colour, so that a cell left out shows.
  static void blankRow() {
    for (int16_t column = 0; column < 90; ++column) putCell(column, 26, '#', 0x1F);
  }
};

// A step's head and then its line counts, drawn by printAt and by the progress row, give the
// same cells.
TEST_F(ScanProgressTest, DrawsWhatPrintAtDraws) {
  struct Case {
    bool assembler;
    int32_t resumeAt;
    int32_t lines;  // counts drawn after the head: resumeAt, resumeAt + 1, ...
    const char* name;
  };
  const Case cases[] = {
      {false, 0, 0, "MAIN.C"},
      {false, 0, 1, "MAIN.C"},
      {true, 12, 30, "SOUND.ASM"},
      {false, 95, 10, "C:\\SRC\\GFX.CPP"},  // 00099 to 00104: carries
      {false, 99998, 3, "BIG.C"},           // into six digits
      {false, 123456, 2, "X.H"},
      {false, 7, 4, "C:\\AVERYLONGDIRECTORYNAME\\ANOTHERONE\\X.C"},   // cut at 32
      {true, 7, 4, "C:\\AVERYLONGDIRECTORYNAME\\ANOTHERONE\\X.INC"},  // cut at 35
      {false, 3, 2, "A`1F2.H"},  // a back-quote is a colour escape
      {true, 0, 2, "``.INC"},
      {false, 2147483646, 1, "HUGE.C"},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    blankRow();
    if (c.assembler) {
      printAt(25, 26, "`74%05d:%-35.35s", c.resumeAt, c.name);
    } else {
      printAt(25, 26, "`74%05d : %-32.32s", c.resumeAt, c.name);
    }
    for (int32_t i = 0; i < c.lines; ++i) printAt(25, 26, "`74%05d", c.resumeAt + i);
    ScreenCells expected = screen();

    // Over a row as another step left it.
    showScanHead(4321, "PREVIOUS.H", c.assembler);
    showLineCount(4325);
    blankRow();
    showScanHead(c.resumeAt, c.name, c.assembler);
    for (int32_t i = 0; i < c.lines; ++i) showLineCount(c.resumeAt + i);
    EXPECT_EQ(screen(), expected) << name << " " << c.resumeAt << " " << rowText(screen(), 26)
                                  << "\n"
                                  << rowText(expected, 26);
  }
}

}  // namespace
