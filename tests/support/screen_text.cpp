/*
 * Reads characters and attributes out of the emulated text buffer and compares them for tests. The
 * row functions find their cells through cellOffset, which depends on the column count in use. The
 * two assertions compare strings made from the cells, and on a mismatch they add a screenDump of
 * the same cells, so that the log shows characters and attributes together.
 */
#include "screen_text.h"

#include <cstdio>

#include "platform/pc.h"

namespace {

uint16_t cellOffset(int column, int row, int columns, int index) {
  // A cell takes two bytes, the character and then its attribute. With 90 columns, column 5 of row
  // 2 is cell 185, at offset 370.
  return static_cast<uint16_t>((row * columns + column + index) * 2);
}

char printable(uint8_t character) {
  return character >= 0x20 && character < 0x7F ? static_cast<char>(character) : '.';
}

std::string hexByte(uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", value);
  return text;
}

}  // namespace

// As a default argument this is evaluated anew at each call, so the readers follow a change of the
// screen's width.
int bufferColumns() { return pc::peekWord(pc::kBiosDataSegment, 0x4A); }

std::string screenText(int column, int row, int count, int columns) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text.push_back(
        static_cast<char>(pc::peekByte(pc::kTextSegment, cellOffset(column, row, columns, i))));
  }
  return text;
}

std::string screenAttributes(int column, int row, int count, int columns) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text.push_back(' ');
    uint16_t offset = cellOffset(column, row, columns, i);
    text += hexByte(pc::peekByte(pc::kTextSegment, static_cast<uint16_t>(offset + 1)));
  }
  return text;
}

std::string screenDump(int column, int row, int width, int height, int columns) {
  std::string dump = "text:\n";
  for (int y = row; y < row + height; ++y) {
    char label[16];
    std::snprintf(label, sizeof label, "%3d |", y);
    dump += label;
    // The bytes are made printable only for the dump; screenText itself returns them as they are,
    // so comparisons see the real ones.
    for (char character : screenText(column, y, width, columns)) {
      dump.push_back(printable(static_cast<uint8_t>(character)));
    }
    dump += "|\n";
  }
  dump += "attributes:\n";
  for (int y = row; y < row + height; ++y) {
    char label[16];
    std::snprintf(label, sizeof label, "%3d  ", y);
    dump += label + screenAttributes(column, y, width, columns) + "\n";
  }
  return dump;
}

std::vector<uint8_t> textBufferBytes() {
  std::vector<uint8_t> bytes(pc::kTextBufferSize);
  // The 32 KB size fits the 16-bit offset; with a size of 64 KB the offset would wrap to 0 and the
  // loop would not end.
  for (uint16_t offset = 0; offset < pc::kTextBufferSize; ++offset) {
    bytes[offset] = pc::peekByte(pc::kTextSegment, offset);
  }
  return bytes;
}

::testing::AssertionResult rowTextIs(int column, int row, const std::string& expected) {
  // Takes one cell for each byte of expected, so a character outside ASCII has to be given as its
  // single PC byte, not as UTF-8.
  std::string actual = screenText(column, row, static_cast<int>(expected.size()));
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "cells from (" << column << ", " << row << ") differ from \"" << expected << "\"\n"
         << screenDump(column, row, static_cast<int>(expected.size()), 1);
}

::testing::AssertionResult rowAttributesAre(int column, int row, int count, uint8_t attribute) {
  std::string actual = screenAttributes(column, row, count);
  std::string expected;
  // Builds the form that screenAttributes returns, such as "70 70 70" for three cells of 0x70; the
  // separators must match it exactly.
  for (int i = 0; i < count; ++i) expected += (i > 0 ? " " : "") + hexByte(attribute);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells from (" << column << ", " << row
                                       << ") are not all " << hexByte(attribute) << "\n"
                                       << screenDump(column, row, count, 1);
}
