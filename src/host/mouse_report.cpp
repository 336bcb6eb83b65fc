#include "host/mouse_report.h"

namespace host {

namespace {

constexpr int kShiftBit = 4;
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
constexpr int kHighButtonsBit = 128;  // buttons 8 to 11
constexpr int kLargestNumber = 9999;  // more cells than any terminal has

// A decimal number of 1 to 4 digits at the front of text, which it then skips.
bool takeNumber(std::string_view& text, int& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    number = number * 10 + (text[digits] - '0');
    if (++digits > 4) return false;
  }
  if (digits == 0) return false;
  text.remove_prefix(digits);
  return number <= kLargestNumber;
}

bool takeSeparator(std::string_view& text) {
  if (text.empty() || text.front() != ';') return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

bool decodeMouseReport(std::string_view body, MouseEvent& event) {
  int code = 0;
  int column = 0;
  int row = 0;
  if (!takeNumber(body, code) || !takeSeparator(body) || !takeNumber(body, column) ||
      !takeSeparator(body) || !takeNumber(body, row) || body.size() != 1) {
    return false;
  }
  char final = body.front();
  if ((final != 'M' && final != 'm') || column < 1 || row < 1) return false;
  if ((code & kHighButtonsBit) != 0) return false;

  MouseEvent decoded;
  decoded.column = column - 1;
  decoded.row = row - 1;
  decoded.shift = (code & kShiftBit) != 0;
  int low = code & 3;
  // The terminal numbers left, middle, right; the PC's driver left, right, middle.
  static constexpr uint8_t kPcButton[3] = {MouseEvent::kLeft, MouseEvent::kMiddle,
                                           MouseEvent::kRight};
  if ((code & kWheelBit) != 0) {
    if (final != 'M') return false;
    // 0 and 1 turn the wheel up and down, 2 and 3 tilt it (or a second one) left and right.
    decoded.kind = low < 2 ? MouseEvent::Kind::kWheel : MouseEvent::Kind::kSidewaysWheel;
    decoded.wheel = low % 2 == 0 ? -1 : 1;
  } else if ((code & kMotionBit) != 0) {
    decoded.kind = MouseEvent::Kind::kMotion;
    decoded.button = low < 3 ? kPcButton[low] : uint8_t{MouseEvent::kNoButton};
  } else {
    if (low == 3) return false;  // "released" of the old form has no place in SGR reports
    decoded.kind = final == 'M' ? MouseEvent::Kind::kPress : MouseEvent::Kind::kRelease;
    decoded.button = kPcButton[low];
  }
  event = decoded;
  return true;
}

bool meantForPage(const MouseEvent& event, int columns, int rows, bool pageShown) {
  if (event.kind != MouseEvent::Kind::kPress && event.kind != MouseEvent::Kind::kWheel &&
      event.kind != MouseEvent::Kind::kSidewaysWheel) {
    return true;
  }
  return pageShown && event.column < columns && event.row < rows;
}

}  // namespace host
