#include "host/key_decoder.h"

#include <array>
#include <cstdlib>

#include "host/cp437.h"
#include "host/curses_wide.h"

namespace host {

namespace {

using ScanTable = std::array<uint8_t, 128>;

// The rows of the US keyboard, unshifted and shifted, each from the scan code of its first key.
constexpr ScanTable buildScanTable() {
  struct Row {
    const char* keys;
    uint8_t firstScan;
  };
  constexpr Row kRows[] = {
      {"1234567890-=", 0x02}, {"!@#$%^&*()_+", 0x02}, {"qwertyuiop[]", 0x10},
      {"QWERTYUIOP{}", 0x10}, {"asdfghjkl;'`", 0x1E}, {"ASDFGHJKL:\"~", 0x1E},
      {"\\zxcvbnm,./", 0x2B}, {"|ZXCVBNM<>?", 0x2B},  {" ", 0x39},
  };
  ScanTable scan{};
  for (const Row& row : kRows) {
    for (int i = 0; row.keys[i] != '\0'; ++i) {
      scan[static_cast<unsigned char>(row.keys[i])] = static_cast<uint8_t>(row.firstScan + i);
    }
  }
  return scan;
}

constexpr ScanTable kScanOfCharacter = buildScanTable();

constexpr uint16_t kBackspace = 0x0E08;
constexpr uint16_t kTab = 0x0F09;
constexpr uint16_t kEnter = 0x1C0D;
constexpr uint16_t kEsc = 0x011B;

uint16_t word(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

bool isLetter(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The key word of an ASCII character typed without Alt; 0 for none.
uint16_t plainCharacterKey(int32_t c) {
  switch (c) {
    case 0x08:
    case 0x7F:  // terminals send either for Backspace
      return kBackspace;
    case 0x09:
      return kTab;
    case 0x0A:  // a terminal that sends LF for Enter
    case 0x0D:
      return kEnter;
    case 0x1B:
      return kEsc;
    case 0x00:
      return 0x0300;  // Ctrl+2
    case 0x1C:
      return 0x2B1C;  // Ctrl+backslash
    case 0x1D:
      return 0x1B1D;  // Ctrl+]
    case 0x1E:
      return 0x071E;  // Ctrl+6
    case 0x1F:
      return 0x0C1F;  // Ctrl+-
    default:
      break;
  }
  if (c >= 0x01 && c <= 0x1A) {  // Ctrl+A to Ctrl+Z: the letter's scan code
    return word(kScanOfCharacter['a' + c - 1], static_cast<uint8_t>(c));
  }
  if (c >= 0x20 && c < 0x7F) return word(kScanOfCharacter[c], static_cast<uint8_t>(c));
  return 0;
}

// The key word of an ASCII character after an ESC prefix; 0 for none.
uint16_t altCharacterKey(int32_t c) {
  if (isLetter(c)) return word(kScanOfCharacter[c], 0);
  if (c >= '1' && c <= '9') return word(static_cast<uint8_t>(0x78 + c - '1'), 0);
  if (c == '0') return 0x8100;
  if (c == '-') return 0x8200;
  if (c == '=') return 0x8300;
  // Keys that the BIOS reports the same with Alt held: the shift flags tell the difference.
  uint16_t plain = plainCharacterKey(c);
  if (plain == kBackspace || plain == kTab || plain == kEnter || plain == kEsc || c == ' ') {
    return plain;
  }
  return 0;
}

struct KeyCodeWord {
  int32_t keyCode;
  uint16_t biosKey;
};

// Curses key codes and their BIOS key words, the shifted and keypad forms as the plain keys.
constexpr KeyCodeWord kKeyCodeWords[] = {
    {KEY_UP, 0x4800},     {KEY_DOWN, 0x5000},  {KEY_LEFT, 0x4B00},  {KEY_RIGHT, 0x4D00},
    {KEY_HOME, 0x4700},   {KEY_END, 0x4F00},   {KEY_PPAGE, 0x4900}, {KEY_NPAGE, 0x5100},
    {KEY_IC, 0x5200},     {KEY_DC, 0x5300},    {KEY_BTAB, 0x0F00},  {KEY_BACKSPACE, kBackspace},
    {KEY_ENTER, kEnter},  {KEY_A1, 0x4700},    {KEY_A3, 0x4900},    {KEY_C1, 0x4F00},
    {KEY_C3, 0x5100},     {KEY_SR, 0x4800},    {KEY_SF, 0x5000},    {KEY_SLEFT, 0x4B00},
    {KEY_SRIGHT, 0x4D00}, {KEY_SHOME, 0x4700}, {KEY_SEND, 0x4F00},  {KEY_SPREVIOUS, 0x4900},
    {KEY_SNEXT, 0x5100},  {KEY_SIC, 0x5200},   {KEY_SDC, 0x5300},
};

uint16_t keyCodeKey(int32_t keyCode, bool alt) {
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) {
    int index = keyCode - KEY_F(1);
    return word(static_cast<uint8_t>((alt ? 0x68 : 0x3B) + index), 0);
  }
  for (const KeyCodeWord& entry : kKeyCodeWords) {
    if (entry.keyCode == keyCode) return entry.biosKey;
  }
  return 0;
}

uint16_t characterKey(int32_t c, bool alt) {
  if (c >= 0 && c < 0x80) return alt ? altCharacterKey(c) : plainCharacterKey(c);
  // Only the upper half: the pictures of the control range would arrive as control keys.
  int16_t byte = cp437ByteOf(static_cast<char32_t>(c));
  if (alt || byte < 0x80) return 0;
  return static_cast<uint16_t>(byte);
}

}  // namespace

bool decodeKey(TerminalKey key, bool afterEscape, KeyPress& press) {
  uint16_t biosKey =
      key.isKeyCode ? keyCodeKey(key.value, afterEscape) : characterKey(key.value, afterEscape);
  if (biosKey == 0) return false;
  press.biosKey = biosKey;
  press.alt = afterEscape;
  return true;
}

int escapeDelayMs(const std::string& environmentValue) {
  constexpr int kDefault = 25;
  if (environmentValue.empty() || environmentValue.size() > 5) return kDefault;
  for (char c : environmentValue) {
    if (c < '0' || c > '9') return kDefault;
  }
  return std::atoi(environmentValue.c_str());
}

}  // namespace host
