/*
 * Checks the path from a key as curses delivers it to a BIOS key word with an Alt flag. A key is
 * either a character or a curses key code, and a separate flag tells whether an ESC came just
 * before it. The later tests cover what surrounds that step: how long to wait after an ESC, where
 * an unrecognised control sequence stops, and which sequences mean Ctrl with a cursor key.
 */
#include "host/key_decoder.h"

#include <gtest/gtest.h>

#include "host/curses_wide.h"

namespace {

using host::KeyPress;
using host::TerminalKey;

// Characters and curses key codes are both plain integers, so the flag in front is what keeps
// their two number spaces apart.
TerminalKey character(int32_t c) { return {false, c}; }
TerminalKey keyCode(int32_t code) { return {true, code}; }

// One decoding and its expected outcome; the name goes into the failure message, as the numbers
// alone would not tell which key was meant.
struct Case {
  const char* name;
  TerminalKey key;
  bool afterEscape;
  uint16_t biosKey;
  bool alt;
};

// Different terminals send different bytes for one key, so CR, LF and keypad Enter all become
// 0x1C0D, and DEL and ^H both become 0x0E08. With Alt, function keys move to other scan codes (F1
// goes from 0x3B to 0x68), while Up and Enter keep their word and differ only in the alt flag.
// Characters beyond ASCII are turned from Unicode into their code page 437 byte with scan code
// zero: U+00E9 becomes 0x0082.
TEST(KeyDecoder, GivesTheBiosKeyWordOfEveryKeyTheToolReads) {
  const Case cases[] = {
      {"a", character('a'), false, 0x1E61, false},
      {"A", character('A'), false, 0x1E41, false},
      {"m", character('m'), false, 0x326D, false},
      {"Q", character('Q'), false, 0x1051, false},
      {"z", character('z'), false, 0x2C7A, false},
      {"1", character('1'), false, 0x0231, false},
      {"9", character('9'), false, 0x0A39, false},
      {"0", character('0'), false, 0x0B30, false},
      {"space", character(' '), false, 0x3920, false},
      {"dot", character('.'), false, 0x342E, false},
      {"semicolon", character(';'), false, 0x273B, false},
      {"colon", character(':'), false, 0x273A, false},
      {"star", character('*'), false, 0x092A, false},
      {"backslash", character('\\'), false, 0x2B5C, false},
      {"question mark", character('?'), false, 0x353F, false},
      {"minus", character('-'), false, 0x0C2D, false},
      {"underscore", character('_'), false, 0x0C5F, false},
      {"back-quote", character('`'), false, 0x2960, false},
      {"tilde", character('~'), false, 0x297E, false},
      {"left brace", character('{'), false, 0x1A7B, false},
      {"Tab", character('\t'), false, 0x0F09, false},
      {"Shift+Tab", keyCode(KEY_BTAB), false, 0x0F00, false},
      {"Enter as CR", character('\r'), false, 0x1C0D, false},
      {"Enter as LF", character('\n'), false, 0x1C0D, false},
      {"keypad Enter", keyCode(KEY_ENTER), false, 0x1C0D, false},
      {"lone Esc", character(0x1B), false, 0x011B, false},
      {"Backspace as DEL", character(0x7F), false, 0x0E08, false},
      {"Backspace as ^H", character(0x08), false, 0x0E08, false},
      {"Backspace key code", keyCode(KEY_BACKSPACE), false, 0x0E08, false},
      {"Ctrl+A", character(0x01), false, 0x1E01, false},
      {"Ctrl+Z", character(0x1A), false, 0x2C1A, false},
      {"Up", keyCode(KEY_UP), false, 0x4800, false},
      {"Down", keyCode(KEY_DOWN), false, 0x5000, false},
      {"Left", keyCode(KEY_LEFT), false, 0x4B00, false},
      {"Right", keyCode(KEY_RIGHT), false, 0x4D00, false},
      {"Home", keyCode(KEY_HOME), false, 0x4700, false},
      {"End", keyCode(KEY_END), false, 0x4F00, false},
      {"PgUp", keyCode(KEY_PPAGE), false, 0x4900, false},
      {"PgDn", keyCode(KEY_NPAGE), false, 0x5100, false},
      {"keypad Home", keyCode(KEY_A1), false, 0x4700, false},
      {"keypad PgDn", keyCode(KEY_C3), false, 0x5100, false},
      {"Shift+Up", keyCode(KEY_SR), false, 0x4800, false},
      {"F1", keyCode(KEY_F(1)), false, 0x3B00, false},
      {"F9", keyCode(KEY_F(9)), false, 0x4300, false},
      {"F10", keyCode(KEY_F(10)), false, 0x4400, false},
      // An ESC prefix is Alt.
      {"Alt+A", character('a'), true, 0x1E00, true},
      {"Alt+Shift+S", character('S'), true, 0x1F00, true},
      {"Alt+X", character('x'), true, 0x2D00, true},
      {"Alt+1", character('1'), true, 0x7800, true},
      {"Alt+5", character('5'), true, 0x7C00, true},
      {"Alt+0", character('0'), true, 0x8100, true},
      {"Alt+F1", keyCode(KEY_F(1)), true, 0x6800, true},
      {"Alt+F10", keyCode(KEY_F(10)), true, 0x7100, true},
      {"Alt+Up", keyCode(KEY_UP), true, 0x4800, true},
      {"Alt+Enter", character('\r'), true, 0x1C0D, true},
      {"Alt+Esc, ESC twice", character(0x1B), true, 0x011B, true},
      // Typed characters of code page 437 beyond ASCII come as their byte.
      {"e acute", character(0x00E9), false, 0x0082, false},
      {"pound sign", character(0x00A3), false, 0x009C, false},
      {"single vertical line", character(0x2502), false, 0x00B3, false},
      {"no-break space", character(0x00A0), false, 0x00FF, false},
  };
  for (const Case& c : cases) {
    KeyPress press;
    // A refused key leaves the press unfilled, so the test stops here rather than compare values
    // that mean nothing.
    ASSERT_TRUE(host::decodeKey(c.key, c.afterEscape, press)) << c.name;
    EXPECT_EQ(press.biosKey, c.biosKey) << c.name;
    EXPECT_EQ(press.alt, c.alt) << c.name;
  }
}

TEST(KeyDecoder, AltLettersCarryTheScanCodesOfTheUsLayout) {
  // Indexed by letter from 'a'. The codes follow the position of the keys and not the alphabet, so
  // they cannot be computed from the letter: 'm' is entry 12, 0x32.
  const uint8_t scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    // Both cases of a letter sit on one key, so they share the scan code.
    for (int32_t letter : {'a' + i, 'A' + i}) {
      KeyPress plain;
      KeyPress alt;
      ASSERT_TRUE(host::decodeKey(character(letter), false, plain));
      ASSERT_TRUE(host::decodeKey(character(letter), true, alt));
      // The shift binds tighter than the bitwise or: for 'a' this is 0x1E00 | 0x61 = 0x1E61. With
      // Alt the low byte stays zero, leaving 0x1E00 for 'a' and 'A' alike.
      EXPECT_EQ(plain.biosKey, scan[i] << 8 | letter) << static_cast<char>(letter);
      EXPECT_EQ(alt.biosKey, scan[i] << 8) << static_cast<char>(letter);
      EXPECT_TRUE(alt.alt);
    }
  }
}

// Code page 437 has pictures at its control positions: the smiling face is byte 0x01 and the left
// arrow byte 0x1B. Passing those on as bytes would make them look like Ctrl+A and Esc, so they are
// refused. Alt is refused with characters that have no Alt key word, such as '!', even though the
// same character decodes without it.
TEST(KeyDecoder, DropsKeysWithoutBiosMeaning) {
  const Case cases[] = {
      {"F11", keyCode(KEY_F(11)), false, 0, false},
      {"F12", keyCode(KEY_F(12)), false, 0, false},
      {"mouse", keyCode(KEY_MOUSE), false, 0, false},
      {"resize", keyCode(KEY_RESIZE), false, 0, false},
      {"smiling face, a control-range picture", character(0x263A), false, 0, false},
      {"left arrow picture, which would read as Esc", character(0x2190), false, 0, false},
      {"CJK character", character(0x4E2D), false, 0, false},
      {"C1 control", character(0x0085), false, 0, false},
      {"Alt+!", character('!'), true, 0, false},
      {"Alt+e acute", character(0x00E9), true, 0, false},
      {"Alt+Ctrl+A", character(0x01), true, 0, false},
  };
  for (const Case& c : cases) {
    KeyPress press;
    // A value that none of the cases could produce by accident, set beforehand to show that a
    // refusal writes nothing to the caller's key.
    press.biosKey = 0x1234;
    EXPECT_FALSE(host::decodeKey(c.key, c.afterEscape, press)) << c.name;
    EXPECT_EQ(press.biosKey, 0x1234) << c.name << ": left untouched";
  }
}

// Only a whole string of digits within range is taken, and zero is a valid delay. Empty text, a
// sign, trailing letters as in "12ms" and a number as large as 999999 all fall back to 25.
TEST(KeyDecoder, EscapeDelayIsTwentyFiveMillisecondsUnlessEscdelaySaysOtherwise) {
  const struct {
    const char* value;
    int delay;
  } cases[] = {{"", 25},    {"10", 10}, {"0", 0},     {"1000", 1000},
               {"abc", 25}, {"-5", 25}, {"12ms", 25}, {"999999", 25}};
  for (const auto& c : cases) EXPECT_EQ(host::escapeDelayMs(c.value), c.delay) << c.value;
}

// A reader that swallows an unknown sequence needs to know after each byte whether more follows.
// For Ctrl+Up, sent as ESC [1;5A, the bytes '1', ';' and '5' go on and 'A' ends it. A key code or
// a control character is no part of a sequence, so it gives kNone and does not get swallowed as
// one.
TEST(KeyDecoder, TellsTheBytesOfAControlSequenceThatCursesDidNotKnow) {
  using host::SequenceByte;
  const struct {
    const char* name;
    TerminalKey key;
    SequenceByte kind;
  } cases[] = {
      {"a parameter digit", character('1'), SequenceByte::kGoesOn},
      {"the parameters' separator", character(';'), SequenceByte::kGoesOn},
      {"a private marker", character('?'), SequenceByte::kGoesOn},
      {"an intermediate", character(' '), SequenceByte::kGoesOn},
      {"the final byte of Ctrl+Up", character('A'), SequenceByte::kEnds},
      {"the final byte of Ctrl+PgUp", character('~'), SequenceByte::kEnds},
      {"a control character", character(0x1B), SequenceByte::kNone},
      {"DEL", character(0x7F), SequenceByte::kNone},
      {"a character beyond ASCII", character(0x00E9), SequenceByte::kNone},
      {"a key code", keyCode(KEY_UP), SequenceByte::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(host::controlSequenceByte(c.key), c.kind) << c.name;
}

// The number after the semicolon is one plus the modifier bits, Shift being 1 and Ctrl 4. Ctrl
// alone is therefore 5, Shift alone 2 and both together 6, and only 5 is accepted. The whole text
// has to match: an extra digit in front ("11;5A") or an extra letter behind ("1;5AA") gives kNone.
TEST(KeyDecoder, KnowsCtrlWithTheCursorKeysInTheirCommonForm) {
  using host::CtrlCursorKey;
  const struct {
    const char* sequence;  // after ESC [
    CtrlCursorKey key;
  } cases[] = {
      {"1;5A", CtrlCursorKey::kUp},    {"1;5B", CtrlCursorKey::kDown},
      {"1;5C", CtrlCursorKey::kRight}, {"1;5D", CtrlCursorKey::kLeft},
      {"1;2A", CtrlCursorKey::kNone},                                  // Shift+Up
      {"1;6A", CtrlCursorKey::kNone},                                  // Ctrl+Shift+Up
      {"1;5H", CtrlCursorKey::kNone},                                  // Ctrl+Home
      {"5;5~", CtrlCursorKey::kNone},                                  // Ctrl+PgUp
      {"A", CtrlCursorKey::kNone},     {"1;5", CtrlCursorKey::kNone},  // cut short
      {"11;5A", CtrlCursorKey::kNone}, {"1;5AA", CtrlCursorKey::kNone},
      {"", CtrlCursorKey::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(host::ctrlCursorKeyOf(c.sequence), c.key) << c.sequence;
}

}  // namespace
