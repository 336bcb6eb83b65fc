/*
 * Turns keys read through curses into BIOS key words, and classifies the bytes of control
 * sequences that curses did not recognise. decodeKey looks up key codes and characters by separate
 * routes, which share 0 as the sign for no key. Nothing is kept between calls: the caller gathers
 * bytes while controlSequenceByte lets them go on, then hands the whole sequence to
 * ctrlCursorKeyOf.
 */
#include "host/key_decoder.h"

#include <cstdlib>

#include "host/bios_keys.h"
#include "host/cp437.h"
#include "host/curses_wide.h"

namespace host {

namespace {

struct KeyCodeWord {
  int32_t keyCode;
  uint16_t biosKey;
};

// Curses key codes and their BIOS key words, the shifted and keypad forms as the plain keys.
constexpr KeyCodeWord kKeyCodeWords[] = {
    {KEY_UP, kKeyUp},          {KEY_DOWN, kKeyDown},      {KEY_LEFT, kKeyLeft},
    {KEY_RIGHT, kKeyRight},    {KEY_HOME, kKeyHome},      {KEY_END, kKeyEnd},
    {KEY_PPAGE, kKeyPageUp},   {KEY_NPAGE, kKeyPageDown}, {KEY_IC, kKeyInsert},
    {KEY_DC, kKeyDelete},      {KEY_BTAB, kKeyShiftTab},  {KEY_BACKSPACE, kKeyBackspace},
    {KEY_ENTER, kKeyEnter},    {KEY_A1, kKeyHome},        {KEY_A3, kKeyPageUp},
    {KEY_C1, kKeyEnd},         {KEY_C3, kKeyPageDown},    {KEY_SR, kKeyUp},
    {KEY_SF, kKeyDown},        {KEY_SLEFT, kKeyLeft},     {KEY_SRIGHT, kKeyRight},
    {KEY_SHOME, kKeyHome},     {KEY_SEND, kKeyEnd},       {KEY_SPREVIOUS, kKeyPageUp},
    {KEY_SNEXT, kKeyPageDown}, {KEY_SIC, kKeyInsert},     {KEY_SDC, kKeyDelete},
};

uint16_t keyCodeKey(int32_t keyCode, bool alt) {
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) {
    // The scan code sits in the high byte, so F3 adds 2 << 8 = 0x200 to the word of F1.
    auto index = static_cast<uint16_t>((keyCode - KEY_F(1)) << 8);
    return static_cast<uint16_t>((alt ? kKeyAltF1 : kKeyF1) + index);
  }
  // Alt changes no word here: Alt+Up gives kKeyUp, and only press.alt tells them apart.
  for (const KeyCodeWord& entry : kKeyCodeWords) {
    if (entry.keyCode == keyCode) return entry.biosKey;
  }
  return 0;
}

uint16_t characterKey(int32_t c, bool alt) {
  if (c >= 0 && c < 0x80) {
    auto ascii = static_cast<uint8_t>(c);
    return alt ? altKeyOf(ascii) : biosKeyOf(ascii);
  }
  // Only the upper half: the pictures of the control range would arrive as control keys.
  int16_t byte = cp437ByteOf(static_cast<char32_t>(c));
  // A negative byte is refused here too, before the cast could turn it into a large key word.
  if (alt || byte < 0x80) return 0;
  return static_cast<uint16_t>(byte);
}

}  // namespace

bool decodeKey(TerminalKey key, bool afterEscape, KeyPress& press) {
  uint16_t biosKey =
      key.isKeyCode ? keyCodeKey(key.value, afterEscape) : characterKey(key.value, afterEscape);
  // press is left untouched when the key is dropped.
  if (biosKey == 0) return false;
  press.biosKey = biosKey;
  press.alt = afterEscape;
  return true;
}

SequenceByte controlSequenceByte(TerminalKey key) {
  if (key.isKeyCode) return SequenceByte::kNone;
  if (key.value >= 0x20 && key.value <= 0x3F) return SequenceByte::kGoesOn;
  if (key.value >= 0x40 && key.value <= 0x7E) return SequenceByte::kEnds;
  return SequenceByte::kNone;
}

CtrlCursorKey ctrlCursorKeyOf(std::string_view sequence) {
  constexpr std::string_view kCtrl = "1;5";
  // The exact length leaves one byte after the prefix, so back() is the final byte: 1;5A passes,
  // 1;5 and 1;5AB do not.
  if (sequence.size() != kCtrl.size() + 1 || sequence.substr(0, kCtrl.size()) != kCtrl) {
    return CtrlCursorKey::kNone;
  }
  switch (sequence.back()) {
    case 'A':
      return CtrlCursorKey::kUp;
    case 'B':
      return CtrlCursorKey::kDown;
    case 'C':
      return CtrlCursorKey::kRight;
    case 'D':
      return CtrlCursorKey::kLeft;
    default:
      return CtrlCursorKey::kNone;
  }
}

int escapeDelayMs(const std::string& environmentValue) {
  constexpr int kDefault = 25;
  // Five digits reach 99999 at most, which atoi can hold; 100000 gives the default, while 0 is
  // accepted as no wait.
  if (environmentValue.empty() || environmentValue.size() > 5) return kDefault;
  for (char c : environmentValue) {
    if (c < '0' || c > '9') return kDefault;
  }
  return std::atoi(environmentValue.c_str());
}

}  // namespace host
