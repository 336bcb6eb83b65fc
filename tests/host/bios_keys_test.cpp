/*
 * Pins the key words that typed characters turn into, with and without Alt: the scan code sits in
 * the high byte and the character in the low one. Two tables check chosen characters directly. The
 * last test sends the codes 0 to 0x7F through the key decoder and through the headless display,
 * and expects the same key word and Alt flag from both.
 */
#include "host/bios_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "host/key_decoder.h"
#include "support/headless_display.h"

namespace {

using host::KeyPress;

struct Case {
  uint8_t character;
  uint16_t key;
};

TEST(BiosKeys, CharactersGiveTheKeyWordsOfAUsKeyboard) {
  // 'a' and 'A' share scan code 0x1E and differ in the low byte, 0x61 and 0x41. 0xE9 gets scan
  // code 0 and keeps its character.
  const Case cases[] = {
      {'a', 0x1E61},  {'A', 0x1E41},  {'z', 0x2C7A},  {'0', 0x0B30},  {'1', 0x0231},
      {'!', 0x0221},  {' ', 0x3920},  {'.', 0x342E},  {';', 0x273B},  {':', 0x273A},
      {'*', 0x092A},  {'\\', 0x2B5C}, {'`', 0x2960},  {'~', 0x297E},  {'/', 0x352F},
      {'\r', 0x1C0D}, {'\n', 0x1C0D}, {'\t', 0x0F09}, {'\b', 0x0E08}, {0x7F, 0x0E08},
      {27, 0x011B},   {1, 0x1E01},    {26, 0x2C1A},   {0, 0x0300},    {0x1C, 0x2B1C},
      {0x1F, 0x0C1F}, {0xE9, 0x00E9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::biosKeyOf(c.character), c.key) << "character " << int{c.character};
  }
}

TEST(BiosKeys, AltKeysCarryTheScanCodeAndNoAscii) {
  const Case cases[] = {
      {'x', 0x2D00}, {'X', 0x2D00}, {'s', 0x1F00}, {'1', 0x7800},  {'5', 0x7C00},  {'9', 0x8000},
      {'0', 0x8100}, {'-', 0x8200}, {'=', 0x8300}, {'\t', 0x0F09}, {'\r', 0x1C0D}, {' ', 0x3920},
      {27, 0x011B},  {'!', 0},      {';', 0},      {1, 0},         {0xE9, 0},
  };
  // A result of 0 means that Alt with this character has no key word.
  for (const Case& c : cases) {
    EXPECT_EQ(host::altKeyOf(c.character), c.key) << "character " << int{c.character};
  }
}

// The headless display stands in for the terminal in tests: a key must reach the PC the same way
// through both, or a test could pass where the real terminal differs.
TEST(BiosKeys, EveryAsciiKeyGivesTheSameWordThroughTheDecoderAndTheHeadlessDisplay) {
  for (int alt = 0; alt < 2; ++alt) {
    for (int c = 0; c < 0x80; ++c) {
      const auto character = static_cast<char>(c);
      KeyPress decoded;
      const bool known = host::decodeKey({false, c}, alt != 0, decoded);
      host::HeadlessDisplay display;
      // What the decoder refuses with Alt, the display must refuse too, by throwing. Without Alt a
      // refusal is a failure.
      if (alt != 0 && !known) {
        EXPECT_THROW(display.queueAltKey(character), std::invalid_argument) << "Alt+" << c;
        continue;
      }
      ASSERT_TRUE(known) << "character " << c;
      if (alt != 0) {
        display.queueAltKey(character);
      } else {
        display.queueText(std::string(1, character));
      }
      KeyPress played;
      ASSERT_EQ(display.waitKey(-1, played), host::KeyWait::kKey);
      EXPECT_EQ(played.biosKey, decoded.biosKey) << (alt != 0 ? "Alt+" : "") << c;
      EXPECT_EQ(played.alt, decoded.alt) << (alt != 0 ? "Alt+" : "") << c;
    }
  }
}

}  // namespace
