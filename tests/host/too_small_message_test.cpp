/*
 * Tables the wording chosen for a page of 90 x 50 as the terminal shrinks, from one full sentence
 * down to clipped pieces.
 */
#include "host/too_small_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The widths sit on the boundaries. The full sentence for 56 x 5 is exactly 56 characters, so at
// 55 columns it splits in two; its first half is 36 characters, so at 35 columns a shorter wording
// takes over.
TEST(TooSmallMessage, TheLongestWordingThatFitsWithBothSizes) {
  const struct {
    int columns;
    int rows;
    Lines lines;
  } cases[] = {
      {80, 24, {"TRELVAN needs a terminal of 90 x 50; this one is 80 x 24."}},
      {200, 1, {"TRELVAN needs a terminal of 90 x 50; this one is 200 x 1."}},
      {56, 5, {"TRELVAN needs a terminal of 90 x 50; this one is 56 x 5."}},
      {55, 5, {"TRELVAN needs a terminal of 90 x 50;", "this one is 55 x 5."}},
      {36, 2, {"TRELVAN needs a terminal of 90 x 50;", "this one is 36 x 2."}},
      {35, 10, {"TRELVAN needs 90 x 50;", "this one is 35 x 10."}},
      {21, 3, {"Needs 90 x 50;", "this is 21 x 3."}},
      {20, 3, {"Needs 90 x 50;", "this is 20 x 3."}},
      {30, 1, {"Needs 90 x 50, has 30 x 1."}},
      // Smaller than any wording: as much as fits.
      {12, 3, {"Needs 90 x 5", "this is 12 x"}},
      {20, 1, {"Needs 90 x 50;"}},
  };
  for (const auto& c : cases) {
    Lines lines = host::tooSmallMessage(90, 50, c.columns, c.rows);
    EXPECT_EQ(lines, c.lines) << c.columns << " x " << c.rows;
    // Holds for the clipped cases too: no result may overflow the terminal it is meant for.
    EXPECT_LE(static_cast<int>(lines.size()), c.rows);
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.columns);
  }
}

}  // namespace
