/*
 * Draws text with colour escapes by walking the format itself, so that escapes and converted
 * values never mix. drawFormat reads the format from left to right, hands each '%' to
 * formatConversion, which formats that one conversion into a buffer, and passes the characters to
 * a Pen that tracks position, colour and the cells used. printAt supplies an argument list;
 * printColourText supplies none, which turns conversions off. Arguments are taken from the list in
 * format order, so each conversion must fetch exactly the type it names.
 */
#include "screen/colour_text.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "screen/text_screen.h"

namespace {

constexpr char kEscape = '`';
constexpr int kLongestText = 255;  // cells of one call; a longer text is cut

int hexDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return -1;
}

// Where the next character goes and in which colour. The limit counts drawn cells, so escapes use
// up none of it.
struct Pen {
  int16_t column;
  int16_t row;
  uint8_t attribute;
  int drawn;

  bool full() const { return drawn >= kLongestText; }
  void draw(char character) {
    if (full()) return;
    putCell(column, row, static_cast<uint8_t>(character), attribute);
    column = static_cast<int16_t>(column + 1);
    ++drawn;
  }
};

// va_list may be an array type, which changes when passed to a function. Wrapped in a struct it
// can go by reference or pointer, and what formatConversion takes from it stays taken for the
// caller.
struct Arguments {
  va_list list;
};

// Formats the one conversion whose '%' is at start into out, sets its length and returns what
// follows it. What printf does not have, and %n (which writes), formats as nothing.
const char* formatConversion(const char* start, Arguments& arguments, char* out, std::size_t size,
                             int& length) {
  char piece[32];
  std::size_t used = 0;
  const char* next = start;
  auto keep = [&](char character) {
    // Leaves room for the terminator; characters beyond 31 are dropped from the copy, while the
    // format is still read on.
    if (used + 1 < sizeof piece) piece[used++] = character;
  };
  keep(*next++);
  // One slot for the width and one for the precision: number() runs at most twice and takes at
  // most one '*' each time. "%-*.*s" fills both, in that order, before the value itself is
  // fetched, as printf does.
  int starred[2] = {0, 0};
  int stars = 0;
  auto number = [&] {
    if (*next == '*') {
      starred[stars++] = va_arg(arguments.list, int);
      keep(*next++);
    }
    while (*next >= '0' && *next <= '9') keep(*next++);
  };
  while (*next != '\0' && std::strchr("-+ #0", *next) != nullptr) keep(*next++);
  number();
  if (*next == '.') {
    keep(*next++);
    number();
  }
  // There is no case for 'h': short and char arguments arrive as int, and the 'h' kept in piece
  // makes snprintf narrow them.
  int longs = 0;
  bool sizeLength = false;  // z, j and t: all as wide as a pointer here
  bool longDouble = false;
  while (*next != '\0' && std::strchr("hlzjtL", *next) != nullptr) {
    if (*next == 'l') ++longs;
    if (*next == 'z' || *next == 'j' || *next == 't') sizeLength = true;
    if (*next == 'L') longDouble = true;
    keep(*next++);
  }
  length = 0;
  char conversion = *next;
  // The format ended inside a conversion: nothing is produced, and the caller's loop stops at the
  // terminator.
  if (conversion == '\0') return next;
  keep(*next++);
  piece[used] = '\0';

  int written = 0;
  // Generic, so that the value reaches snprintf with the very type it was fetched as. The stars
  // are still in piece, so their numbers must be passed ahead of it.
  auto print = [&](auto value) {
    if (stars == 2) {
      written = std::snprintf(out, size, piece, starred[0], starred[1], value);
    } else if (stars == 1) {
      written = std::snprintf(out, size, piece, starred[0], value);
    } else {
      written = std::snprintf(out, size, piece, value);
    }
  };
  switch (conversion) {
    case 'd':
    case 'i':
      if (sizeLength) {
        print(va_arg(arguments.list, std::ptrdiff_t));
      } else if (longs >= 2) {
        print(va_arg(arguments.list, long long));
      } else if (longs == 1) {
        print(va_arg(arguments.list, long));
      } else {
        print(va_arg(arguments.list, int));
      }
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      if (sizeLength) {
        print(va_arg(arguments.list, std::size_t));
      } else if (longs >= 2) {
        print(va_arg(arguments.list, unsigned long long));
      } else if (longs == 1) {
        print(va_arg(arguments.list, unsigned long));
      } else {
        print(va_arg(arguments.list, unsigned int));
      }
      break;
    case 'c':
      print(va_arg(arguments.list, int));
      break;
    case 's':
      print(va_arg(arguments.list, const char*));
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (longDouble) {
        print(va_arg(arguments.list, long double));
      } else {
        print(va_arg(arguments.list, double));
      }
      break;
    case 'p':
      print(va_arg(arguments.list, void*));
      break;
    case '%':
      written = std::snprintf(out, size, "%%");
      break;
    default:
      break;
  }
  if (written < 0) written = 0;
  // snprintf returns the length the full text would have had: with a size of 256, a result of 300
  // becomes 255, the characters really in out.
  length = written < static_cast<int>(size) ? written : static_cast<int>(size) - 1;
  return next;
}

bool startsConversion(const char* next, const Arguments* arguments) {
  return arguments != nullptr && *next == '%';
}

// Draws format from (column, row) rightwards; without arguments a '%' is an ordinary character.
void drawFormat(int16_t column, int16_t row, const char* format, Arguments* arguments) {
  // Escapes change the pen's attribute only, so the next call starts again from currentAttribute.
  Pen pen{column, row, textScreen.currentAttribute, 0};
  char converted[kLongestText + 1];
  int length = 0;
  const char* next = format;
  while (*next != '\0' && !pen.full()) {
    if (*next == kEscape) {
      ++next;
      // The escape's two characters: written in the format, or made by the one conversion
      // that follows the back-quote ("`%02x").
      char digits[2];
      // "%%" makes no digits, so it is left to the other branch, which consumes both characters as
      // invalid digits and keeps the colour.
      if (startsConversion(next, arguments) && next[1] != '%') {
        next = formatConversion(next, *arguments, converted, sizeof converted, length);
        // Fewer than two characters cannot fill the escape, and drawing ends here.
        if (length < 2) return;
        digits[0] = converted[0];
        digits[1] = converted[1];
      } else {
        if (next[0] == '\0' || next[1] == '\0') return;
        digits[0] = next[0];
        digits[1] = next[1];
        next += 2;
      }
      int high = hexDigit(digits[0]);
      int low = hexDigit(digits[1]);
      // With 31 for "`%02x" the digits are "1f", giving 1 * 16 + 15 = 31. "7g" gives 7, and a
      // first character that is no hex digit leaves the colour unchanged.
      if (high >= 0) pen.attribute = static_cast<uint8_t>(low >= 0 ? high * 16 + low : high);
      if (*next == '\0') return;
      // The character after an escape is drawn as it is, even a back-quote.
      if (!startsConversion(next, arguments)) {
        pen.draw(*next++);
        continue;
      }
    }
    // Also reached straight after an escape, so in "`%02x%s" the second conversion is formatted
    // and not drawn as a '%'.
    if (startsConversion(next, arguments)) {
      next = formatConversion(next, *arguments, converted, sizeof converted, length);
      // The converted characters go directly to the pen and are not searched for escapes.
      for (int i = 0; i < length; ++i) pen.draw(converted[i]);
      continue;
    }
    pen.draw(*next++);
  }
}

}  // namespace

void printAt(int16_t column, int16_t row, const char* format, ...) {
  Arguments arguments;
  va_start(arguments.list, format);
  drawFormat(column, row, format, &arguments);
  va_end(arguments.list);
}

void printColourText(int16_t column, int16_t row, const char* text) {
  drawFormat(column, row, text, nullptr);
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
