#pragma once
// A terminal screen as `tmux capture-pane -p -e` prints it, read back into cells: the character
// and the colours that the SGR codes gave it, and the PC attribute those colours stand for.

#include <cstdint>
#include <string>
#include <vector>

struct CapturedCell {
  char32_t character = U' ';
  int16_t foreground = -1;  // a terminal colour (0 to 255); -1 is the terminal's default
  int16_t background = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

struct CapturedScreen {
  int columns = 0;
  int rows = 0;
  std::vector<CapturedCell> cells;  // row after row

  const CapturedCell& at(int column, int row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
  // The characters of count cells from (column, row), as UTF-8.
  std::string text(int column, int row, int count) const;
};

// Reads a capture into a grid of columns x rows. The colours carry on from one line to the
// next, as tmux writes them; cells that a line does not reach are blanks in default colours.
CapturedScreen parseCapture(const std::string& capture, int columns, int rows);

// The PC attribute (background 0 to 7, foreground 0 to 15) that a cell's colours show, or -1
// when they are none of the sixteen PC colours. With eightColours the bright half of the
// foregrounds is bold. The default colours count as light grey on black.
int pcAttributeOf(const CapturedCell& cell, bool eightColours);

// One character as UTF-8.
std::string utf8(char32_t character);
