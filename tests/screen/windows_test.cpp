/*
 * Compares the text buffer cell by cell around drawBox, openWindow and closeWindow on the 90 x 50
 * working screen. A typical test paints a patterned desktop, copies the whole buffer, opens
 * windows and closes them again, and expects the copy back, so a stray cell anywhere shows up.
 * openWindow gives 0 for success and 1 for a refusal, and closeWindow takes the topmost window
 * first. A replaced allocation function lets one test make the saving of cells fail.
 */
#include "screen/windows.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "screen/colour_text.h"
#include "screen/text_screen.h"
#include "support/emulated_pc.h"
#include "support/pc_probe.h"
#include "support/screen_text.h"

namespace {
// Raised only around one openWindow call; while it is up, nothrow array allocations that reach the
// operator below fail.
bool failSavedCells = false;
}  // namespace

// openWindow obtains its saved cells with the nothrow array form; this lets a test refuse them.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (failSavedCells) return nullptr;
  try {
    // The ordinary form throws on failure, which is turned into nullptr here; calling the nothrow
    // form instead would recurse into this function.
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

// The desktop: every cell a light shade in bright white on black, with a few different ones.
void drawDesktop() {
  for (int16_t row = 0; row < 50; ++row) hRun(0, row, 90, 0xB0, 0x0F);
  // (60, 28) is the corner of the shadow of the 40 x 5 window at (20, 23): 20 + 40 and 23 + 5.
  putCell(60, 28, 'S', 0x4E);
}

using WindowsTest = WorkingScreenTest;

TEST_F(WindowsTest, ADialogWindowFramesFillsAndShadesExactlyItsCells) {
  drawDesktop();
  std::vector<uint8_t> before = textBufferBytes();
  textScreen.currentAttribute = 0x17;
  ASSERT_EQ(openWindow(20, 23, 40, 5, 0x70, BoxFrameShadow), 0);

  const WindowRecord& window = windowState.windowStack.windows[0];
  EXPECT_EQ(windowState.windowStack.count, 1);
  EXPECT_EQ(window.column, 20);
  EXPECT_EQ(window.row, 23);
  // One column and one row more than the 40 x 5 box, since the shadow's cells must be restored
  // too.
  EXPECT_EQ(window.savedWidth, 41);
  EXPECT_EQ(window.savedHeight, 6);

  // Frame in the current attribute, inside filled in the box's.
  EXPECT_TRUE(rowTextIs(20, 23, "\xC9" + std::string(38, '\xCD') + "\xBB"));
  EXPECT_TRUE(rowTextIs(20, 27, "\xC8" + std::string(38, '\xCD') + "\xBC"));
  for (int16_t row = 24; row <= 26; ++row) {
    EXPECT_TRUE(rowTextIs(20, row, "\xBA" + std::string(38, ' ') + "\xBA"));
    EXPECT_TRUE(rowAttributesAre(21, row, 38, 0x70));
    EXPECT_EQ(getCellAttribute(20, row), 0x17);
    EXPECT_EQ(getCellAttribute(59, row), 0x17);
  }
  EXPECT_TRUE(rowAttributesAre(20, 23, 40, 0x17));

  // Shadow: row 28 from column 21 to 60, column 60 from row 24 to 28; characters kept.
  EXPECT_TRUE(rowTextIs(21, 28, std::string(39, '\xB0') + "S"));
  EXPECT_TRUE(rowAttributesAre(21, 28, 39, 0x07));
  // The shadow keeps the low three bits of the attribute: 0x4E becomes 0x06 here, as 0x0F becomes
  // 0x07 beside it.
  EXPECT_EQ(getCellAttribute(60, 28), 0x06);
  for (int16_t row = 24; row <= 27; ++row) {
    EXPECT_EQ(getCellChar(60, row), 0xB0);
    EXPECT_EQ(getCellAttribute(60, row), 0x07);
  }
  EXPECT_EQ(getCellAttribute(20, 28), 0x0F) << "the shadow starts one column in";
  EXPECT_EQ(getCellAttribute(60, 23), 0x0F) << "and one row down";

  closeWindow();
  EXPECT_EQ(windowState.windowStack.count, 0);
  EXPECT_EQ(windowState.windowStack.windows[0].savedCells, nullptr);
  EXPECT_EQ(textBufferBytes(), before) << screenDump(18, 22, 45, 8);
}

TEST_F(WindowsTest, FrameStylesDrawTheirCharactersInTheCurrentAttribute) {
  struct Case {
    int16_t style;
    std::string top;
    std::string side;
    std::string bottom;
  };
  const Case cases[] = {
      {FrameDouble, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
      {FrameSingle, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
      {FrameSolid, "\xDB\xDB\xDB\xDB", "\xDB  \xDB", "\xDB\xDB\xDB\xDB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    windowState.frameStyle = c.style;
    textScreen.currentAttribute = 0x17;
    drawBox(2, 2, 4, 3, 0x70, BoxFrame);
    EXPECT_TRUE(rowTextIs(2, 2, c.top));
    EXPECT_TRUE(rowTextIs(2, 3, c.side));
    EXPECT_TRUE(rowTextIs(2, 4, c.bottom));
    EXPECT_TRUE(rowAttributesAre(2, 2, 4, 0x17));
    // Only the two inside cells take the box's 0x70; the sides keep the frame's 0x17.
    EXPECT_EQ(screenAttributes(2, 3, 4), "17 70 70 17");
  }
}

TEST_F(WindowsTest, BoxTypesChooseFrameAndShadow) {
  struct Case {
    uint8_t type;
    bool frame;
    bool shadow;
  };
  const Case cases[] = {{BoxPlain, false, false},
                        {BoxShadow, false, true},
                        {BoxFrame, true, false},
                        {BoxFrameShadow, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.type});
    // Repainting removes the previous case's box and shadow, which could otherwise satisfy or
    // spoil the checks.
    drawDesktop();
    drawBox(10, 10, 6, 4, 0x70, c.type);
    EXPECT_EQ(getCellChar(10, 10), c.frame ? 0xC9 : ' ');
    EXPECT_EQ(getCellChar(12, 12), ' ');
    EXPECT_EQ(getCellAttribute(12, 12), 0x70);
    // The box covers columns 10 to 15 and rows 10 to 13, so row 14 and column 16 hold only shadow
    // or desktop.
    EXPECT_EQ(getCellAttribute(11, 14), c.shadow ? 0x07 : 0x0F);
    EXPECT_EQ(getCellAttribute(16, 11), c.shadow ? 0x07 : 0x0F);
    EXPECT_EQ(getCellAttribute(16, 10), 0x0F);
  }
}

TEST_F(WindowsTest, TheFillUsesTheColumnCountThatStartUpRecorded) {
  // The fixture set 90; with 80 the fill starts at cell 1 * 80 + 0 = 80, which is still in row 0
  // of a 90-column screen.
  windowState.screenColumns = 80;
  drawBox(0, 1, 3, 1, 0x4F, BoxPlain);
  EXPECT_TRUE(rowAttributesAre(80, 0, 3, 0x4F)) << "row 1 at 80 cells a row is column 80 at 90";
  EXPECT_TRUE(rowAttributesAre(0, 1, 3, 0x07));
}

TEST_F(WindowsTest, NestedWindowsClosedInReverseLeaveTheScreenAsItWas) {
  drawDesktop();
  std::vector<uint8_t> before = textBufferBytes();
  windowState.frameStyle = FrameSingle;
  ASSERT_EQ(openWindow(14, 15, 56, 18, 0x70, BoxFrameShadow), 0);
  printAt(16, 17, "`71Inside the first window");
  std::vector<uint8_t> withFirst = textBufferBytes();
  // This window spans rows 10 to 15 with its shadow on row 16, so it covers part of the first
  // window's top rows; closing it must bring those back, not the desktop.
  ASSERT_EQ(openWindow(30, 10, 36, 6, 0x73, BoxFrameShadow), 0);
  EXPECT_EQ(windowState.windowStack.count, 2);

  closeWindow();
  EXPECT_EQ(textBufferBytes(), withFirst);
  closeWindow();
  EXPECT_EQ(textBufferBytes(), before);
  EXPECT_EQ(windowState.frameStyle, FrameSingle) << "windows leave the drawing state alone";
}

TEST_F(WindowsTest, ClosingWithNoWindowOpenChangesNothing) {
  drawDesktop();
  std::vector<uint8_t> before = textBufferBytes();
  closeWindow();
  EXPECT_EQ(windowState.windowStack.count, 0);
  EXPECT_EQ(textBufferBytes(), before);
}

TEST_F(WindowsTest, AnEleventhWindowIsRefusedAndDrawsNothing) {
  for (int16_t i = 0; i < 10; ++i) {
    ASSERT_EQ(openWindow(i, i, 10, 5, 0x70, BoxFrameShadow), 0);
  }
  std::vector<uint8_t> before = textBufferBytes();
  // The ten open windows and their shadows end at column 19 and row 14, so anything drawn at (60,
  // 30) would show against the copy.
  EXPECT_EQ(openWindow(60, 30, 10, 5, 0x70, BoxFrameShadow), 1);
  EXPECT_EQ(windowState.windowStack.count, 10);
  EXPECT_EQ(textBufferBytes(), before);
}

TEST_F(WindowsTest, AWindowWhoseCellsCannotBeSavedIsNotOpened) {
  drawDesktop();
  std::vector<uint8_t> before = textBufferBytes();
  failSavedCells = true;
  int16_t result = openWindow(20, 23, 40, 5, 0x70, BoxFrameShadow);
  // Lowered before the checks, so that no other allocation is refused.
  failSavedCells = false;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(windowState.windowStack.count, 0);
  EXPECT_EQ(textBufferBytes(), before);
}

TEST_F(WindowsTest, TheOpeningAnimationEndsInTheFullBoxForEveryHeight) {
  // Each step is a whole box of odd height around the middle row; only the last box may show.
  for (int16_t height = 1; height <= 18; ++height) {
    SCOPED_TRACE(height);
    drawDesktop();
    drawBox(5, 5, 20, height, 0x70, BoxFrameShadow);
    std::vector<uint8_t> expected = textBufferBytes();
    // Repainted so that the box drawn directly cannot hide a cell that openWindow fails to draw.
    drawDesktop();
    ASSERT_EQ(openWindow(5, 5, 20, height, 0x70, BoxFrameShadow), 0);
    EXPECT_EQ(textBufferBytes(), expected);
    // Eighteen heights are tried but only ten windows can be open, so each must be closed.
    closeWindow();
  }
}

// The PC is told what the user works in: the topmost window, else the focus below the windows.
TEST_F(WindowsTest, TheTopmostWindowIsTheRegionOfInterest) {
  setFocusBelowWindows({1, 9, 16, 38});
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{1, 9, 16, 38}));
  ASSERT_EQ(openWindow(14, 15, 56, 18, 0x70, BoxFrameShadow), 0);
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{14, 15, 56, 18})) << "without its shadow";
  ASSERT_EQ(openWindow(30, 10, 36, 6, 0x73, BoxFrameShadow), 0);
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{30, 10, 36, 6}));
  // Set under two open windows, this focus is only remembered; it shows once the last window
  // closes.
  setFocusBelowWindows({19, 9, 16, 28});
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{30, 10, 36, 6})) << "an open window stays it";
  closeWindow();
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{14, 15, 56, 18}));
  closeWindow();
  EXPECT_EQ(pc::regionOfInterest(), (pc::Region{19, 9, 16, 28}));
}

}  // namespace
