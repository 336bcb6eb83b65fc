#include "host/bios_keys.h"

#include <array>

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

uint16_t key(uint8_t scanCode, uint8_t ascii) {
  return static_cast<uint16_t>(scanCode << 8 | ascii);
}

bool isLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

uint16_t biosKeyOf(uint8_t character) {
  switch (character) {
    case 0x08:
    case 0x7F:  // terminals send either for Backspace
      return kKeyBackspace;
    case 0x09:
      return kKeyTab;
    case 0x0A:  // a terminal that sends LF for Enter
    case 0x0D:
      return kKeyEnter;
    case 0x1B:
      return kKeyEscape;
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
  if (character <= 0x1A) return key(kScanOfCharacter['a' + character - 1], character);
  if (character >= 0x80) return key(0, character);
  return key(kScanOfCharacter[character], character);
}

uint16_t altKeyOf(uint8_t character) {
  if (isLetter(character)) return key(kScanOfCharacter[character], 0);
  if (character >= '1' && character <= '9')
    return key(static_cast<uint8_t>(0x78 + character - '1'), 0);
  if (character == '0') return 0x8100;
  if (character == '-') return 0x8200;
  if (character == '=') return 0x8300;
  // Keys that the BIOS reports the same with Alt held: the shift flags tell the difference.
  uint16_t plain = biosKeyOf(character);
  if (plain == kKeyBackspace || plain == kKeyTab || plain == kKeyEnter || plain == kKeyEscape ||
      character == ' ') {
    return plain;
  }
  return 0;
}

}  // namespace host
