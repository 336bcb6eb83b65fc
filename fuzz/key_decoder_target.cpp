// The terminal's key decoder over runs of keys as curses hands them out: every key it accepts
// has a BIOS word, and typed text and Alt combinations mean what the BIOS means by them.

#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "host/key_decoder.h"

namespace {

using host::KeyPress;
using host::TerminalKey;

constexpr uint8_t kIsKeyCode = 0x01;
constexpr uint8_t kAfterEscape = 0x02;
constexpr uint8_t kWideValue = 0x04;  // four bytes of value instead of two

bool isLetter(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string describe(TerminalKey key, bool afterEscape) {
  return std::string(afterEscape ? "Esc then " : "") +
         (key.isKeyCode ? "key code " : "character ") + std::to_string(key.value);
}

void checkKey(TerminalKey key, bool afterEscape) {
  // The description is made only for a failure: most keys pass.
  auto check = [&](bool holds, const char* what) {
    if (!holds) throw FuzzCheckFailure(describe(key, afterEscape) + what);
  };
  KeyPress press;
  const bool decoded = host::decodeKey(key, afterEscape, press);
  KeyPress again;
  check(host::decodeKey(key, afterEscape, again) == decoded && again.biosKey == press.biosKey,
        " decodes differently the second time");
  const bool printable = !key.isKeyCode && key.value >= 0x20 && key.value < 0x7F;
  if (printable && !afterEscape) {
    // Printable ASCII types itself: the input fields take the character from the key word.
    check(decoded && static_cast<uint8_t>(press.biosKey) == key.value, " does not type itself");
  }
  if (!decoded) return;
  check(press.biosKey != 0, " gives the empty key word");
  check(press.alt == afterEscape, " has the wrong Alt flag");
  if (key.isKeyCode) return;

  const uint8_t character = static_cast<uint8_t>(press.biosKey);
  const uint8_t scan = static_cast<uint8_t>(press.biosKey >> 8);
  if (key.value >= 0x80) {
    // Beyond ASCII only the upper half of code page 437 is typed, without a scan code.
    check(!afterEscape && scan == 0 && character >= 0x80, " is typed as another key");
  }
  if (afterEscape && isLetter(key.value)) {
    KeyPress plain;
    check(host::decodeKey(TerminalKey{false, key.value}, false, plain), " has no plain letter");
    // Alt with a letter is the letter's key with no character, as the BIOS reports it.
    check(character == 0 && scan == static_cast<uint8_t>(plain.biosKey >> 8),
          " is not Alt with that letter");
  }
}

}  // namespace

// Records of a flag byte (key code or character, after an Esc or not, value width) and a
// little-endian value.
void fuzzKeyDecoder(const uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const uint8_t flags = data[at++];
    const std::size_t width = (flags & kWideValue) != 0 ? 4 : 2;
    uint32_t value = 0;
    for (std::size_t i = 0; i < width && at < size; ++i) value |= uint32_t{data[at++]} << (8 * i);
    TerminalKey key{(flags & kIsKeyCode) != 0, static_cast<int32_t>(value)};
    const bool afterEscape = (flags & kAfterEscape) != 0;
    checkKey(key, afterEscape);
  }

  // The escape delay from any environment value: a number of at most five digits or the default.
  const std::string environmentValue(reinterpret_cast<const char*>(data), size < 8 ? size : 8);
  const int delay = host::escapeDelayMs(environmentValue);
  fuzzCheck(delay >= 0 && delay <= 99999, "escape delay " + std::to_string(delay));
}
