#include "generate/scan_progress.h"

#include <cstring>

#include "screen/color_text.h"
#include "screen/text_screen.h"

namespace {

constexpr int16_t kColumn = 25;
constexpr int16_t kRow = 26;
constexpr uint8_t kAttribute = 0x74;
constexpr int16_t kMostDigits = 10;  // of a 32-bit count
constexpr int16_t kLongestRow = kMostDigits + 3 + 35;

struct ShownRow {
  char cells[kLongestRow];
  int16_t known = 0;  // the cells from the start whose characters are known
};

// A count as "%05d" gives it, kept so that the next one, one more, is found by a carry.
struct FormattedCount {
  int32_t count = -1;
  char digits[kMostDigits];
  int16_t length = 0;
};

ShownRow shown;
FormattedCount formatted;

void format(int32_t count) {
  char reversed[kMostDigits];
  int16_t length = 0;
  for (uint32_t value = static_cast<uint32_t>(count); value != 0 || length < 5; value /= 10) {
    reversed[length++] = static_cast<char>('0' + value % 10);
  }
  for (int16_t i = 0; i < length; ++i) formatted.digits[i] = reversed[length - 1 - i];
  formatted.length = length;
  formatted.count = count;
}

void drawDigit(int16_t index) {
  char digit = formatted.digits[index];
  putCell(static_cast<int16_t>(kColumn + index), kRow, static_cast<uint8_t>(digit), kAttribute);
  shown.cells[index] = digit;
}

// The count one more than the one shown, by carrying through its digits; false when it needs
// one digit more.
bool advanceShownCount() {
  FormattedCount& f = formatted;
  int16_t digit = static_cast<int16_t>(f.length - 1);
  for (; digit >= 0 && f.digits[digit] == '9'; --digit) {
    f.digits[digit] = '0';
    drawDigit(digit);
  }
  if (digit < 0) return false;
  ++f.digits[digit];
  drawDigit(digit);
  ++f.count;
  return true;
}

// Draws the cells of text that differ from those known to be shown.
void draw(const char* text, int16_t length) {
  for (int16_t i = 0; i < length; ++i) {
    if (i < shown.known && shown.cells[i] == text[i]) continue;
    putCell(static_cast<int16_t>(kColumn + i), kRow, static_cast<uint8_t>(text[i]), kAttribute);
    shown.cells[i] = text[i];
  }
  if (length > shown.known) shown.known = length;
}

}  // namespace

void showScanHead(int32_t count, const char* name, bool assembler) {
  // The head is drawn whole: between two steps anything may have drawn there.
  shown.known = 0;
  format(count);
  // A back-quote in the name is read as a colour escape, as printAt reads every shown text.
  if (std::strchr(name, '`') != nullptr) {
    if (assembler) {
      printAt(kColumn, kRow, "`74%05d:%-35.35s", count, name);
    } else {
      printAt(kColumn, kRow, "`74%05d : %-32.32s", count, name);
    }
    return;
  }
  char text[kLongestRow];
  int16_t length = formatted.length;
  std::memcpy(text, formatted.digits, static_cast<std::size_t>(length));
  const char* separator = assembler ? ":" : " : ";
  std::size_t separatorLength = std::strlen(separator);
  std::memcpy(text + length, separator, separatorLength);
  length = static_cast<int16_t>(length + separatorLength);
  int16_t field = assembler ? 35 : 32;
  std::size_t nameLength = strnlen(name, static_cast<std::size_t>(field));
  std::memcpy(text + length, name, nameLength);
  std::memset(text + length + nameLength, ' ', static_cast<std::size_t>(field) - nameLength);
  draw(text, static_cast<int16_t>(length + field));
}

void showLineCount(int32_t count) {
  // The digits shown are those of the count formatted last: every head begins with them.
  if (count == formatted.count + 1 && advanceShownCount()) return;
  format(count);
  draw(formatted.digits, formatted.length);
}
