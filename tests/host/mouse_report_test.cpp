/*
 * Checks the decoding of a terminal's mouse report body, three numbers and a closing letter, into
 * an event, and then the choice of which events the page should receive. Decoding works on the
 * text alone and knows nothing of the page size. The page's size and whether it is shown come in
 * only with meantForPage.
 */
#include "host/mouse_report.h"

#include <gtest/gtest.h>

namespace {

using host::MouseEvent;
using Kind = MouseEvent::Kind;

// The first number combines a button in its low two bits with 4 for Shift, 8 for Alt, 16 for Ctrl,
// 32 for motion and 64 for the wheel. So 71 = 64 + 4 + 3 is a sideways notch to the right with
// Shift held, and 24 = 8 + 16 is a plain left press. Positions count from one in the report and
// from zero in the event: 90;50 becomes column 89, row 49.
TEST(MouseReport, BodiesGiveTheEventOnTheCellFromZero) {
  const struct {
    const char* body;
    Kind kind;
    uint8_t button;
    // Up and left are -1, down and right 1, and 0 stands for events without a notch.
    int16_t wheel;
    int column;
    int row;
    bool shift = false;
  } cases[] = {
      {"0;1;1M", Kind::kPress, MouseEvent::kLeft, 0, 0, 0},
      {"0;90;50m", Kind::kRelease, MouseEvent::kLeft, 0, 89, 49},
      {"1;10;5M", Kind::kPress, MouseEvent::kMiddle, 0, 9, 4},
      {"2;10;5m", Kind::kRelease, MouseEvent::kRight, 0, 9, 4},
      {"32;7;8M", Kind::kMotion, MouseEvent::kLeft, 0, 6, 7},
      {"34;7;8M", Kind::kMotion, MouseEvent::kRight, 0, 6, 7},
      {"35;7;8M", Kind::kMotion, MouseEvent::kNoButton, 0, 6, 7},
      {"64;3;4M", Kind::kWheel, MouseEvent::kLeft, -1, 2, 3},
      {"65;3;4M", Kind::kWheel, MouseEvent::kLeft, 1, 2, 3},
      {"4;2;2M", Kind::kPress, MouseEvent::kLeft, 0, 1, 1, true},
      {"68;3;4M", Kind::kWheel, MouseEvent::kLeft, -1, 2, 3, true},
      {"66;3;4M", Kind::kSidewaysWheel, MouseEvent::kLeft, -1, 2, 3},  // left
      {"67;3;4M", Kind::kSidewaysWheel, MouseEvent::kLeft, 1, 2, 3},   // right
      {"71;3;4M", Kind::kSidewaysWheel, MouseEvent::kLeft, 1, 2, 3, true},
      {"24;2;2M", Kind::kPress, MouseEvent::kLeft, 0, 1, 1},  // Alt and Ctrl
      {"0;9999;300M", Kind::kPress, MouseEvent::kLeft, 0, 9998, 299},
  };
  for (const auto& c : cases) {
    MouseEvent event;
    ASSERT_TRUE(host::decodeMouseReport(c.body, event)) << c.body;
    EXPECT_EQ(event.kind, c.kind) << c.body;
    EXPECT_EQ(event.button, c.button) << c.body;
    EXPECT_EQ(event.wheel, c.wheel) << c.body;
    EXPECT_EQ(event.column, c.column) << c.body;
    EXPECT_EQ(event.row, c.row) << c.body;
    EXPECT_EQ(event.shift, c.shift) << c.body;
  }
}

// A wheel has no release, so 64 to 67 are refused with a final 'm'. Code 3, no button, is refused
// as a press although 35 is a valid motion. Position 10000 is refused where 9999 passes.
TEST(MouseReport, MalformedAndUnusedBodiesAreRefused) {
  const char* const bodies[] = {
      "",        "0;1;1",   "0;1;1X",   "0;1M",       "0;0;1M",     "0;1;0M",  "0;;1M",
      ";1;1M",   "0;1;1MM", "a;1;1M",   "0;1;1 M",    "0;10000;1M", "3;1;1M",  "66;1;1m",
      "67;1;1m", "64;1;1m", "128;1;1M", "00000;1;1M", "0;1;1;1M",   "-1;1;1M",
  };
  for (const char* body : bodies) {
    MouseEvent event;
    // Set beforehand to show that a refused body does not alter the event.
    event.column = 77;
    EXPECT_FALSE(host::decodeMouseReport(body, event)) << '"' << body << '"';
    EXPECT_EQ(event.column, 77) << "left as it was: " << body;
  }
}

// Releases and motions pass wherever they fall, even with no page shown, so a button pressed on
// the page can still be let go outside it.
TEST(MouseReport, OnlyPressesAndNotchesOnTheShownPageAreMeantForIt) {
  const struct {
    const char* what;
    Kind kind;
    int column, row;
    bool pageShown;
    bool meant;
  } cases[] = {
      {"a press on the page's last cell", Kind::kPress, 89, 49, true, true},
      {"a press right of the page", Kind::kPress, 90, 10, true, false},
      {"a press below the page", Kind::kPress, 32, 50, true, false},
      {"a notch below the page", Kind::kWheel, 5, 55, true, false},
      {"a notch on the page", Kind::kWheel, 5, 15, true, true},
      {"a sideways notch right of the page", Kind::kSidewaysWheel, 95, 15, true, false},
      {"a sideways notch on the page", Kind::kSidewaysWheel, 5, 15, true, true},
      {"a press while the too-small message stands", Kind::kPress, 5, 5, false, false},
      {"a notch while the too-small message stands", Kind::kWheel, 5, 5, false, false},
      {"a release below the page still lets go", Kind::kRelease, 32, 50, true, true},
      {"a release while the message stands", Kind::kRelease, 5, 5, false, true},
      {"a motion beyond the page", Kind::kMotion, 100, 60, true, true},
  };
  for (const auto& c : cases) {
    // The page is 90 by 50, so 89, 49 is its last cell and column 90 or row 50 is already outside.
    MouseEvent event;
    event.kind = c.kind;
    event.column = c.column;
    event.row = c.row;
    EXPECT_EQ(host::meantForPage(event, 90, 50, c.pageShown), c.meant) << c.what;
  }
}

}  // namespace
