/*
 * Pins down the headless display's own behaviour, on which the tests that use it rely: script
 * order, the two-step delivery of mouse events, the clock, the limits on waiting, and the stored
 * page. Each test builds its own display and calls it directly, with -1 for a wait without limit.
 * No emulated PC is involved.
 */
#include "support/headless_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/bios_keys.h"

namespace {

using host::HeadlessDisplay;
using host::KeyPress;
using host::KeyWait;

TEST(HeadlessDisplay, PlaysItsScriptInOrder) {
  HeadlessDisplay display;
  display.queueText("aB");
  display.queueAltKey('x');
  display.queueKey(host::kKeyF10);

  // The high byte is the scan code and the low byte the character: 0x1E61 is scan code 0x1E with
  // 'a' (0x61). Alt+X and F10 have no character, so their low byte is 0.
  const KeyPress expected[] = {{0x1E61, false}, {0x3042, false}, {0x2D00, true}, {0x4400, false}};
  for (const KeyPress& want : expected) {
    KeyPress key;
    ASSERT_EQ(display.waitKey(-1, key), KeyWait::kKey);
    EXPECT_EQ(key.biosKey, want.biosKey);
    EXPECT_EQ(key.alt, want.alt);
  }
  EXPECT_EQ(display.keysLeft(), 0u);
}

TEST(HeadlessDisplay, MouseEventsEndAWaitAndArePassedOnInOrder) {
  HeadlessDisplay display;
  display.queueClick(4, 5, host::MouseEvent::kRight);
  display.queueText("a");
  KeyPress key;
  host::MouseEvent event;
  EXPECT_FALSE(display.takeMouseEvent(event)) << "not before the script gets there";
  EXPECT_EQ(display.waitKey(-1, key), KeyWait::kMouse);
  // One click is two script entries, press and release, so it ends two waits before either event
  // is taken.
  EXPECT_EQ(display.waitKey(-1, key), KeyWait::kMouse);
  ASSERT_TRUE(display.takeMouseEvent(event));
  EXPECT_EQ(event.kind, host::MouseEvent::Kind::kPress);
  EXPECT_EQ(event.button, host::MouseEvent::kRight);
  EXPECT_EQ(event.column, 4);
  EXPECT_EQ(event.row, 5);
  ASSERT_TRUE(display.takeMouseEvent(event));
  EXPECT_EQ(event.kind, host::MouseEvent::Kind::kRelease);
  EXPECT_FALSE(display.takeMouseEvent(event));
  EXPECT_EQ(display.waitKey(-1, key), KeyWait::kKey);
}

TEST(HeadlessDisplay, TheClockMovesOnlyByPausesAndWaitsThatTimeOut) {
  HeadlessDisplay display;
  display.queuePause(300);
  display.queueText("a");
  KeyPress key;
  EXPECT_EQ(display.clockMs(), 0);
  EXPECT_EQ(display.waitKey(20, key), KeyWait::kKey);
  EXPECT_EQ(display.clockMs(), 300) << "a key found at once takes no time";
  EXPECT_EQ(display.waitKey(20, key), KeyWait::kTimeout);
  // The second wait finds nothing and adds its full limit: 300 + 20.
  EXPECT_EQ(display.clockMs(), 320);
}

TEST(HeadlessDisplay, AnEmptyScriptTimesOutAWaitWithALimitAndThrowsOnOneWithout) {
  HeadlessDisplay display;
  KeyPress key;
  EXPECT_EQ(display.waitKey(20, key), KeyWait::kTimeout);
  EXPECT_THROW(display.waitKey(-1, key), host::HeadlessInputExhausted);
  EXPECT_EQ(display.waitTimeouts(), (std::vector<int>{20, -1}));
}

TEST(HeadlessDisplay, EndlessPollingOfAnEmptyScriptThrows) {
  HeadlessDisplay display;
  display.setIdleWaitLimit(3);
  KeyPress key;
  // A limit of 3 allows three empty waits; the fourth throws.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(display.waitKey(20, key), KeyWait::kTimeout);
  EXPECT_THROW(display.waitKey(20, key), host::HeadlessInputExhausted);
}

TEST(HeadlessDisplay, TheEndOfInputStaysTheEnd) {
  HeadlessDisplay display;
  display.queueText("a");
  display.queueEndOfInput();
  KeyPress key;
  EXPECT_EQ(display.waitKey(-1, key), KeyWait::kKey);
  EXPECT_EQ(display.waitKey(-1, key), KeyWait::kEndOfInput);
  // A wait with a limit gets the end too, not a timeout.
  EXPECT_EQ(display.waitKey(20, key), KeyWait::kEndOfInput);
}

TEST(HeadlessDisplay, KeepsTheLastPresentedPageAndCounts) {
  HeadlessDisplay display;
  EXPECT_EQ(display.columns(), 0);
  host::TextCell cells[6];
  for (int i = 0; i < 6; ++i)
    cells[i] = {static_cast<uint8_t>('a' + i), static_cast<uint8_t>(0x10 + i)};
  display.present(cells, 3, 2, 2, 1, {});
  display.bell();

  EXPECT_EQ(display.columns(), 3);
  EXPECT_EQ(display.rows(), 2);
  EXPECT_EQ(display.rowText(1), "def");
  // Column 2 of row 1 is cell 1 * 3 + 2 = 5, whose attribute is 0x10 + 5.
  EXPECT_EQ(display.cell(2, 1).attribute, 0x15);
  EXPECT_EQ(display.cell(3, 0).character, ' ') << "outside the page";
  EXPECT_TRUE(display.cursorVisible());
  EXPECT_EQ(display.presentCount(), 1);
  EXPECT_EQ(display.bellCount(), 1);

  // Rows run from 0 to 1, so a cursor on row 2 is off the page.
  display.present(cells, 3, 2, 0, 2, {});
  EXPECT_FALSE(display.cursorVisible());
  EXPECT_EQ(display.presentCount(), 2);
}

}  // namespace
