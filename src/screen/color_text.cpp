/*
 * Draws text cell by cell with putCell, in colours chosen by escapes inside the text, and draws
 * straight runs of one character. printAt formats its arguments first and reads the escapes from
 * the result, which is how "`%02x" can take its digits from an argument.
 */
#include "screen/color_text.h"

#include <cstdarg>
#include <cstdio>

#include "screen/text_screen.h"

namespace {

constexpr char kEscape = '`';

int hexDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return -1;
}

}  // namespace

void printAt(int16_t column, int16_t row, const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);  // a longer text is cut at 255
  va_end(arguments);

  // A local copy: an escape holds until the next one or the end of this call, and currentAttribute
  // stays as it was.
  uint8_t attribute = currentAttribute;
  const char* next = text;
  while (*next != '\0') {
    char character = *next++;
    if (character == kEscape) {
      // Two characters follow; one or two leading hex digits set the attribute. The character
      // after them is drawn, whatever it is.
      if (next[0] == '\0' || next[1] == '\0') return;
      int high = hexDigit(next[0]);
      int low = hexDigit(next[1]);
      // "1f" gives 1 * 16 + 15 = 31; "7g" gives 7, as only its first digit counts; "g7" leaves the
      // attribute alone. Both characters are consumed in each case.
      if (high >= 0) attribute = static_cast<uint8_t>(low >= 0 ? high * 16 + low : high);
      next += 2;
      character = *next++;
      if (character == '\0') return;
    }
    putCell(column, row, static_cast<uint8_t>(character), attribute);
    column = static_cast<int16_t>(column + 1);
  }
}

// A count of zero or less draws nothing.
void hRun(int16_t column, int16_t row, int16_t count, uint8_t character, uint8_t attribute) {
  for (int32_t i = 0; i < count; ++i) {
    putCell(static_cast<int16_t>(column + i), row, character, attribute);
  }
}

void vRun(int16_t column, int16_t row, int16_t count, uint8_t character, uint8_t attribute) {
  for (int32_t i = 0; i < count; ++i) {
    putCell(column, static_cast<int16_t>(row + i), character, attribute);
  }
}
