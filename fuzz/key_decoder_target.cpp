// The terminal's key decoder over runs of keys as curses hands them out, and mouse reports as
// the terminal sends them: every key it accepts has a BIOS word, typed text and Alt combinations
// mean what the BIOS means by them, and a report it accepts is one event inside the screen's
// numbers, given again by the report that event would send.

#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "host/key_decoder.h"
#include "host/mouse_report.h"

namespace {

using host::KeyPress;
using host::MouseEvent;
using host::TerminalKey;

constexpr uint8_t kIsKeyCode = 0x01;
constexpr uint8_t kAfterEscape = 0x02;
constexpr uint8_t kWideValue = 0x04;    // four bytes of value instead of two
constexpr uint8_t kMouseReport = 0x08;  // a report body follows: its length, then its bytes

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

bool sameEvent(const MouseEvent& a, const MouseEvent& b) {
  return a.kind == b.kind && a.button == b.button && a.wheel == b.wheel && a.column == b.column &&
         a.row == b.row;
}

// The report a terminal sends for the event, without Shift, Alt or Ctrl.
std::string reportOf(const MouseEvent& event) {
  // The PC counts left, right, middle; the terminal left, middle, right.
  static constexpr int kTerminalButton[4] = {0, 2, 1, 3};
  int code = kTerminalButton[event.button & 3];
  char final = 'M';
  switch (event.kind) {
    case MouseEvent::Kind::kPress:
      break;
    case MouseEvent::Kind::kRelease:
      final = 'm';
      break;
    case MouseEvent::Kind::kMotion:
      code += 32;
      break;
    case MouseEvent::Kind::kWheel:
      code = 64 + (event.wheel < 0 ? 0 : 1);
      break;
    case MouseEvent::Kind::kSidewaysWheel:
      code = 66 + (event.wheel < 0 ? 0 : 1);
      break;
  }
  char body[40];
  std::snprintf(body, sizeof body, "%d;%d;%d%c", code, event.column + 1, event.row + 1, final);
  return body;
}

void checkMouseReport(std::string_view body) {
  auto check = [&](bool holds, const char* what) {
    if (!holds) throw FuzzCheckFailure("mouse report \"" + std::string(body) + "\" " + what);
  };
  MouseEvent untouched;
  untouched.column = -7;  // no decoded event has it
  MouseEvent event = untouched;
  if (!host::decodeMouseReport(body, event)) {
    check(sameEvent(event, untouched), "is refused but changed the event");
    return;
  }
  // The terminal reads no more of a report than this.
  check(body.size() <= host::kLongestMouseReport, "is accepted though longer than a report");
  check(event.column >= 0 && event.row >= 0, "gives a place before the screen");
  const char final = body.back();
  switch (event.kind) {
    case MouseEvent::Kind::kPress:
    case MouseEvent::Kind::kRelease:
      check(event.button <= MouseEvent::kMiddle, "presses no button");
      check(final == (event.kind == MouseEvent::Kind::kPress ? 'M' : 'm'),
            "is a press or release against its final letter");
      break;
    case MouseEvent::Kind::kMotion:
      check(event.button <= MouseEvent::kNoButton, "moves with an unknown button");
      break;
    case MouseEvent::Kind::kWheel:
    case MouseEvent::Kind::kSidewaysWheel:
      check(event.wheel == -1 || event.wheel == 1, "turns the wheel by more than a notch");
      check(final == 'M', "turns the wheel in a release");
      break;
    default:
      check(false, "gives an unknown kind of event");
  }
  MouseEvent again = untouched;
  const std::string report = reportOf(event);
  check(host::decodeMouseReport(report, again) && sameEvent(again, event),
        ("means another event than " + report).c_str());
}

}  // namespace

// Records of a flag byte (key code or character, after an Esc or not, value width) and a
// little-endian value, or of a flag byte, a length and that many bytes of a mouse report.
void fuzzKeyDecoder(const uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const uint8_t flags = data[at++];
    if ((flags & kMouseReport) != 0) {
      const std::size_t length = at < size ? data[at++] & 0x1F : 0;
      const std::size_t taken = length < size - at ? length : size - at;
      checkMouseReport(std::string_view(reinterpret_cast<const char*>(data + at), taken));
      at += taken;
      continue;
    }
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
