#include "host/headless_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/bios_keys.h"

namespace {

using host::HeadlessDisplay;
using host::KeyPress;
using host::KeyWait;

// The high byte is the scan code and the low byte the character: 'a' is 0x1E with 0x61, giving
// 0x1E61. Shift changes only the low byte, and 0xE9, which has no key here, gets scan code zero.
TEST(BiosKeys, CharactersGiveTheKeyWordsOfAUsKeyboard) {
  struct Case {
    uint8_t character;
    uint16_t key;
  };
  const Case cases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'0', 0x0B30},  {'1', 0x0231},  {'!', 0x0221},
      {' ', 0x3920}, {'.', 0x342E}, {';', 0x273B}, {':', 0x273A},  {'*', 0x092A},  {'\\', 0x2B5C},
      {'`', 0x2960}, {'~', 0x297E}, {'/', 0x352F}, {'\r', 0x1C0D}, {'\t', 0x0F09}, {'\b', 0x0E08},
      {27, 0x011B},  {1, 0x1E01},   {26, 0x2C1A},  {0xE9, 0x00E9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::biosKeyOf(c.character), c.key) << "character " << int{c.character};
  }
}

// Case makes no difference with Alt, so 'x' and 'X' share 0x2D00. Tab yields 0x0000, the value for
// no Alt key word.
TEST(BiosKeys, AltKeysCarryTheScanCodeAndNoAscii) {
  struct Case {
    uint8_t character;
    uint16_t key;
  };
  const Case cases[] = {
      {'x', 0x2D00}, {'X', 0x2D00}, {'s', 0x1F00}, {'1', 0x7800}, {'5', 0x7C00},
      {'9', 0x8000}, {'0', 0x8100}, {'-', 0x8200}, {'=', 0x8300}, {'\t', 0x0000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::altKeyOf(c.character), c.key) << "character " << int{c.character};
  }
}

TEST(HeadlessDisplay, PlaysItsScriptInOrder) {
  HeadlessDisplay display;
  display.queueText("aB");
  display.queueAltKey('x');
  display.queueKey(host::kKeyF10);

  const KeyPress expected[] = {{0x1E61, false}, {0x3042, false}, {0x2D00, true}, {0x4400, false}};
  for (const KeyPress& want : expected) {
    KeyPress key;
    ASSERT_EQ(display.waitKey(-1, key), KeyWait::kKey);
    EXPECT_EQ(key.biosKey, want.biosKey);
    EXPECT_EQ(key.alt, want.alt);
  }
  EXPECT_EQ(display.keysLeft(), 0u);
}

// With no limit (-1) an empty script could never end the wait, hence the exception. The wait that
// throws is recorded too, so both 20 and -1 are listed.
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
  // Three timeouts use up the limit of 3; the fourth wait throws, which stops a polling loop from
  // spinning forever.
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
  EXPECT_EQ(display.waitKey(20, key), KeyWait::kEndOfInput);
}

TEST(HeadlessDisplay, KeepsTheLastPresentedPageAndCounts) {
  HeadlessDisplay display;
  EXPECT_EQ(display.columns(), 0);
  host::TextCell cells[6];
  for (int i = 0; i < 6; ++i)
    cells[i] = {static_cast<uint8_t>('a' + i), static_cast<uint8_t>(0x10 + i)};
  // Three columns by two rows, cursor at column 2 of row 1. Cells lie row by row, so cell (2, 1)
  // is index 1 * 3 + 2 = 5, with attribute 0x15.
  display.present(cells, 3, 2, 2, 1);
  display.bell();

  EXPECT_EQ(display.columns(), 3);
  EXPECT_EQ(display.rows(), 2);
  EXPECT_EQ(display.rowText(1), "def");
  EXPECT_EQ(display.cell(2, 1).attribute, 0x15);
  EXPECT_EQ(display.cell(3, 0).character, ' ') << "outside the page";
  EXPECT_TRUE(display.cursorVisible());
  EXPECT_EQ(display.presentCount(), 1);
  EXPECT_EQ(display.bellCount(), 1);

  // Row 2 is just past a page of two rows, and a cursor placed there counts as hidden.
  display.present(cells, 3, 2, 0, 2);
  EXPECT_FALSE(display.cursorVisible());
  EXPECT_EQ(display.presentCount(), 2);
}

}  // namespace
