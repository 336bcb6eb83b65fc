/*
 * Turns a terminal capture into a grid of cells, and a cell's colours into a PC attribute.
 * parseCapture walks the bytes once with a pen that applySgr changes and that is copied into the
 * cell of each character. pcAttributeOf needs only a finished cell, so colours are compared
 * without going back to the escape codes.
 */
#include "screen_capture.h"

#include <cstdlib>
#include <utility>

namespace {

// Decodes the UTF-8 sequence at text[i], advancing i; a broken byte stands for itself.
char32_t nextCharacter(const std::string& text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  // The lead byte gives the number of bytes to follow, and the mask keeps its value bits. For E2
  // 94 80, extra is 2 and the lead leaves 2; the next bytes make that 0x94 and then 0x2500. A
  // stray 0x80 to 0xBF has extra 0 and stands for itself.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  static const unsigned char kLeadBits[4] = {0xFF, 0x1F, 0x0F, 0x07};
  char32_t value = lead & kLeadBits[extra];
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return lead;
    value = value << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return value;
}

std::vector<int> parameters(const std::string& text) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find_first_of(";:", start);
    std::string part = text.substr(start, end == std::string::npos ? end : end - start);
    // An empty part counts as 0, so an empty text gives a single 0 and ESC [ m resets the pen just
    // as ESC [ 0 m does.
    values.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    if (end == std::string::npos) return values;
    start = end + 1;
  }
}

// An extended colour (38 or 48): 5;n is a palette colour, 2;r;g;b one that no PC colour is.
int16_t extendedColour(const std::vector<int>& values, std::size_t& i) {
  if (i + 1 < values.size() && values[i + 1] == 5 && i + 2 < values.size()) {
    // Leaves i on the last value used, and the caller's loop then steps past it: in 38;5;12;1 the
    // 12 is the colour and the 1 is read next, as bold.
    i += 2;
    return static_cast<int16_t>(values[i]);
  }
  if (i + 1 < values.size() && values[i + 1] == 2) {
    i += 4;
    // Outside the palette, so pcColourOf finds no PC colour for it; -1 would instead pass for the
    // default colour.
    return 256;
  }
  return -1;
}

void applySgr(const std::string& text, CapturedCell& pen) {
  std::vector<int> values = parameters(text);
  for (std::size_t i = 0; i < values.size(); ++i) {
    int v = values[i];
    if (v == 0) {
      pen = CapturedCell();
    } else if (v == 1) {
      pen.bold = true;
    } else if (v == 22) {
      pen.bold = false;
    } else if (v == 4) {
      pen.underline = true;
    } else if (v == 24) {
      pen.underline = false;
    } else if (v == 7) {
      pen.reverse = true;
    } else if (v == 27) {
      pen.reverse = false;
    } else if (v >= 30 && v <= 37) {
      pen.foreground = static_cast<int16_t>(v - 30);
    } else if (v >= 90 && v <= 97) {
      pen.foreground = static_cast<int16_t>(v - 90 + 8);
    } else if (v == 39) {
      pen.foreground = -1;
    } else if (v >= 40 && v <= 47) {
      pen.background = static_cast<int16_t>(v - 40);
    } else if (v >= 100 && v <= 107) {
      pen.background = static_cast<int16_t>(v - 100 + 8);
    } else if (v == 49) {
      pen.background = -1;
    } else if (v == 38) {
      pen.foreground = extendedColour(values, i);
    } else if (v == 48) {
      pen.background = extendedColour(values, i);
    }
  }
}

// The PC number of a terminal colour: the terminal counts RGB (1 red, 4 blue), the PC BGR.
int pcColourOf(int terminalColour) {
  // Swaps the red and blue bits and keeps green and brightness: 1 (red) becomes 4, 12 (bright
  // blue) becomes 9, and 2 (green) stays 2.
  static const int kPcOfTerminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  return terminalColour >= 0 && terminalColour < 16 ? kPcOfTerminal[terminalColour] : -1;
}

}  // namespace

std::string utf8(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | c >> 6);
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | c >> 12);
    bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | c >> 18);
    bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

std::string CapturedScreen::text(int column, int row, int count) const {
  std::string bytes;
  // Stops at the right edge, so the result can hold fewer than count characters; the row is not
  // checked and must lie on the screen.
  for (int i = 0; i < count && column + i < columns; ++i) {
    bytes += utf8(at(column + i, row).character);
  }
  return bytes;
}

CapturedScreen parseCapture(const std::string& capture, int columns, int rows) {
  CapturedScreen screen;
  screen.columns = columns;
  screen.rows = rows;
  screen.cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                      CapturedCell());
  CapturedCell pen;
  int row = 0;
  int column = 0;
  std::size_t i = 0;
  while (i < capture.size() && row < rows) {
    char c = capture[i];
    if (c == '\n') {
      ++row;
      column = 0;
      ++i;
    } else if (c == '\033' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;  // the final byte of a control sequence is 0x40 to 0x7E
      while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7E)) ++end;
      // A sequence cut off by the end of the capture has no final byte, so the parsing ends here.
      if (end == capture.size()) break;
      // Only SGR sequences, which end in 'm', change the pen; others are stepped over without
      // making a cell.
      if (capture[end] == 'm') applySgr(capture.substr(i + 2, end - i - 2), pen);
      i = end + 1;
    } else if (c == '\033') {
      i += 2;  // a character-set choice such as ESC ( B: no cell
      if (i < capture.size() && capture[i - 1] == '(') ++i;
    } else {
      CapturedCell cell = pen;
      cell.character = nextCharacter(capture, i);
      // Characters past the right edge are still decoded, so that i moves on, but are not stored;
      // only a newline starts the next row.
      if (column < columns) screen.cells[static_cast<std::size_t>(row) * columns + column] = cell;
      ++column;
    }
  }
  return screen;
}

int pcAttributeOf(const CapturedCell& cell, bool eightColours) {
  int foreground = cell.foreground < 0 ? 7 : pcColourOf(cell.foreground);
  int background = cell.background < 0 ? 0 : pcColourOf(cell.background);
  // Swapped after the defaults are filled in, so a reversed cell in default colours gives
  // background 7 and foreground 0, which is 0x70.
  if (cell.reverse) std::swap(foreground, background);
  // A background above 7 does not fit the three bits the attribute has for it here.
  if (foreground < 0 || background < 0 || background > 7) return -1;
  if (eightColours && cell.bold) {
    if (foreground > 7) return -1;
    // Bold stands for the bright half: terminal blue (4) in bold is PC 1 + 8 = 9, on black
    // attribute 0x09. It is applied after the swap, so in a reversed cell it brightens the colour
    // that was the background.
    foreground += 8;
  }
  return background << 4 | foreground;
}
