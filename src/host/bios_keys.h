#pragma once
// BIOS key words (scan code in the high byte, ASCII in the low byte) of a US keyboard: the one
// table by which the terminal's key decoder and the headless display turn characters into PC keys.

#include <cstdint>

namespace host {

constexpr uint16_t kKeyEscape = 0x011B;
constexpr uint16_t kKeyBackspace = 0x0E08;
constexpr uint16_t kKeyTab = 0x0F09;
constexpr uint16_t kKeyShiftTab = 0x0F00;
constexpr uint16_t kKeyEnter = 0x1C0D;
constexpr uint16_t kKeyF1 = 0x3B00;  // F1 to F10 follow one scan code apart
constexpr uint16_t kKeyF10 = 0x4400;
constexpr uint16_t kKeyAltF1 = 0x6800;  // Alt+F1 to Alt+F10 likewise
constexpr uint16_t kKeyHome = 0x4700;
constexpr uint16_t kKeyUp = 0x4800;
constexpr uint16_t kKeyPageUp = 0x4900;
constexpr uint16_t kKeyLeft = 0x4B00;
constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint16_t kKeyEnd = 0x4F00;
constexpr uint16_t kKeyDown = 0x5000;
constexpr uint16_t kKeyPageDown = 0x5100;
constexpr uint16_t kKeyInsert = 0x5200;
constexpr uint16_t kKeyDelete = 0x5300;

// The key word that types this character: printable ASCII with its key's scan code (shifted
// characters share the scan code of their key), the control codes of Ctrl with their key
// (Backspace, Tab, Enter and Esc as their own keys; DEL is Backspace and LF is Enter, as
// terminals send them); a byte above 127 comes with scan code 0, as from Alt and the keypad.
uint16_t biosKeyOf(uint8_t character);

// The key word of Alt with this key: a letter (either case) gives its scan code and ASCII 0, the
// digits of the top row and - and = the BIOS's own codes (0x78 to 0x83). Backspace, Tab, Enter,
// Esc and the space bar give their plain word (the shift flags carry the Alt). 0 for any other
// character: it has no Alt key.
uint16_t altKeyOf(uint8_t character);

}  // namespace host
