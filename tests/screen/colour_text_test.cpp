/*
 * Exercises text printed with colour escapes in it, and the runs that repeat one character across
 * or down. A back-quote in the text takes the two characters after it as an attribute for what
 * follows, and none of the three is drawn. Back-quotes that come from an argument are drawn like
 * other characters. Most cases sit in one table: the current attribute is set, the entry prints,
 * and the characters and attributes read back from the screen are compared with the expected ones.
 */
#include "screen/colour_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screen/text_screen.h"
#include "support/emulated_pc.h"
#include "support/screen_text.h"

namespace {

// Attributes of consecutive cells, as (count, attribute) runs.
using Runs = std::vector<std::pair<int, uint8_t>>;

// Spells the runs out cell by cell in the form screenAttributes returns, two lower-case hex digits
// a cell with one space between: {{2, 0x17}, {1, 0x14}} becomes "17 17 14".
std::string hexRuns(const Runs& runs) {
  std::string text;
  for (const auto& run : runs) {
    for (int i = 0; i < run.first; ++i) {
      char cell[4];
      std::snprintf(cell, sizeof cell, "%02x", run.second);
      text += (text.empty() ? "" : " ") + std::string(cell);
    }
  }
  return text;
}

// An array and not a pointer, so that sizeof gives its length: 62 characters and the terminating
// zero, which leaves 28 cells of padding in a row of 90.
const char kHelpLine[] = "[TAB:Select] [ENTER:Add/Del] [F10:ABOUT] [ALT+RED KEY:Hot Key]";

using ColourTextTest = WorkingScreenTest;

TEST_F(ColourTextTest, EscapesColourTheTextThatFollowsThem) {
  struct Case {
    const char* name;
    // The attribute in force when print is called; cells in front of the first escape, or after
    // one without hex digits, are expected in it.
    uint8_t current;
    std::function<void()> print;
    int16_t column;
    int16_t row;
    std::string text;
    // The counts have to add up to the length of text, because that many attributes are read back.
    Runs attributes;
  };
  // Some of the lambdas below refer to these two strings instead of copying them, so both must
  // live as long as the table is used.
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  const std::string long300(300, 'x');
  const Case cases[] = {
      {"no escape: the current attribute",
       0x4F,
       [] { printAt(2, 1, "Hello %d", 42); },
       2,
       1,
       "Hello 42",
       {{8, 0x4F}}},
      {"field width padding takes the escape's colour",
       0x17,
       [&] { printAt(0, 2, "`70%-70s", twenty.c_str()); },
       0,
       2,
       twenty + std::string(50, ' '),
       {{70, 0x70}}},
      {"help line fills one row of 90",
       0x17,
       [] { printAt(0, 49, "`70%-90s", kHelpLine); },
       0,
       49,
       std::string(kHelpLine) + std::string(90 - (sizeof kHelpLine - 1), ' '),
       {{90, 0x70}}},
      {"settings line",
       0x70,
       [] { printAt(5, 3, "`17BU`14I`17LD MODE   : `1fDEBUG`17 / `17RELEASE"); },
       5,
       3,
       "BUILD MODE   : DEBUG / RELEASE",
       {{2, 0x17}, {1, 0x14}, {12, 0x17}, {5, 0x1F}, {10, 0x17}}},
      {"upper-case hex digits", 0x70, [] { printAt(0, 4, "`1FA`1fB"); }, 0, 4, "AB", {{2, 0x1F}}},
      {"letters that are not hex keep the attribute",
       0x17,
       [] { printAt(0, 5, "a`zzb`g1c"); },
       0,
       5,
       "abc",
       {{3, 0x17}}},
      {"one hex digit is the whole number",
       0x17,
       [] { printAt(0, 6, "a`4zb"); },
       0,
       6,
       "ab",
       {{1, 0x17}, {1, 0x04}}},
      {"a back-quote right after an escape is drawn",
       0x17,
       [] { printAt(0, 7, "`70`X"); },
       0,
       7,
       "`X",
       {{2, 0x70}}},
      {"an argument is drawn as it is, back-quotes and all",
       0x17,
       [] { printAt(0, 8, "%s!", "`4fA"); },
       0,
       8,
       "`4fA!",
       {{5, 0x17}}},
      {"a panel row keeps 14 cells whatever its name holds",
       0x17,
       [] { printAt(0, 16, "`%02x %-8s%c%-3s ", 0x31, "B`4F", '.', "C"); },
       0,
       16,
       " B`4F    .C   ",
       {{14, 0x31}}},
      {"a conversion right after a back-quote gives the escape's digits",
       0x17,
       [] { printAt(0, 17, "`%02x%d`%02x%s", 0x4F, 7, 0x2, "%d`"); },
       0,
       17,
       "7%d`",
       {{1, 0x4F}, {3, 0x02}}},
      {"an escape and a conversion in front of a field width",
       0x17,
       [] { printAt(0, 18, "`70%-*.*s|", 4, 4, "`1fLONGER"); },
       0,
       18,
       "`1fL|",
       {{5, 0x70}}},
      {"every printf conversion, each taking its own argument",
       0x17,
       [] { printAt(0, 23, "%5.1f|%lld|%zu|%-3c|%%|%x", 2.5, -5LL, std::size_t{7}, 'q', 255u); },
       0,
       23,
       "  2.5|-5|7|q  |%|ff",
       {{19, 0x17}}},
      {"a text without conversions draws its percent signs",
       0x17,
       [] { printColourText(0, 19, "`1f100%"); },
       0,
       19,
       "100%",
       {{4, 0x1F}}},
      {"control characters are glyphs",
       0x17,
       [] { printAt(0, 9, "\x07\x03%c", 0x01); },
       0,
       9,
       "\x07\x03\x01",
       {{3, 0x17}}},
      {"text past column 89 goes on in the next row",
       0x17,
       [] { printAt(80, 10, "0123456789ABCDE"); },
       80,
       10,
       "0123456789ABCDE",
       {{15, 0x17}}},
      {"a formatted text is cut at 255 characters",
       0x17,
       [&] { printAt(0, 12, "%s", long300.c_str()); },
       0,
       12,
       std::string(255, 'x'),
       {{255, 0x17}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    textScreen.currentAttribute = c.current;
    c.print();
    int count = static_cast<int>(c.text.size());
    EXPECT_TRUE(rowTextIs(c.column, c.row, c.text));
    EXPECT_EQ(screenAttributes(c.column, c.row, count), hexRuns(c.attributes))
        << screenDump(c.column, c.row, count, 1);
    // This holds because the cases use separate rows, which leaves the cell after each text blank.
    // That cell can be on a later row: 255 characters from the start of row 12 end at column 74 of
    // row 14, and column 75 is read here.
    EXPECT_EQ(screenText(c.column + count, c.row, 1), " ") << "nothing drawn past the text";
    EXPECT_EQ(screenAttributes(c.column + count, c.row, 1), "07");
    EXPECT_EQ(textScreen.currentAttribute, c.current)
        << "escapes never change the current attribute";
  }
}

// An escape may lack one digit, both, or just the text it would colour. No attribute is set in
// this test, so the 70 expected for "AB" is the one in force when the test starts.
TEST_F(ColourTextTest, AnEscapeCutShortByTheEndDrawsNothing) {
  const char* texts[] = {"AB`70", "AB`7", "AB`"};
  // Each text gets a fresh row, 20 to 22, so the third cell still has its blank 07 unless the cut
  // escape draws something.
  int16_t row = 20;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    printColourText(0, row, text);
    EXPECT_TRUE(rowTextIs(0, row, "AB "));
    EXPECT_EQ(screenAttributes(0, row, 3), "70 70 07");
    ++row;
  }
}

TEST_F(ColourTextTest, RunsDrawCountCellsAcrossOrDown) {
  hRun(3, 30, 4, 0xC4, 0x17);
  // The text read starts one column before the run and ends one after it, so the blanks at both
  // ends show that just columns 3 to 6 were filled.
  EXPECT_TRUE(rowTextIs(2, 30, " \xC4\xC4\xC4\xC4 "));
  EXPECT_TRUE(rowAttributesAre(3, 30, 4, 0x17));

  vRun(50, 31, 3, 0xB3, 0x60);
  for (int16_t row = 31; row < 34; ++row) {
    EXPECT_EQ(getCellChar(50, row), 0xB3);
    EXPECT_EQ(getCellAttribute(50, row), 0x60);
  }
  EXPECT_EQ(getCellChar(50, 34), ' ');

  // A count of zero must leave the whole buffer as it was, not just the first cell of the run.
  std::vector<uint8_t> before = textBufferBytes();
  hRun(0, 40, 0, 'x', 0x17);
  vRun(0, 40, 0, 'x', 0x17);
  EXPECT_EQ(textBufferBytes(), before);
}

}  // namespace
