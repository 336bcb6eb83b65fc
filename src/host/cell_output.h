#pragma once
// The bytes that bring a terminal from the page it shows to the next one: the changed cells
// only, each reached by the shortest move the terminal offers (none for the cell after the last
// one written), each change of colours as one SGR of what differs from what the terminal has
// now, which is tracked from one page to the next. Writes nothing itself: the bytes are the
// caller's, to be written at once.

#include <string>
#include <vector>

#include "host/display.h"
#include "host/terminal_strings.h"

namespace host {

// Colours and attributes as a terminal has them; -1 colours are the terminal's own.
struct Look {
  int16_t foreground = -1;
  int16_t background = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

// What the terminal is known to have now. Whatever is not known is set in full before use.
struct TerminalState {
  bool lookKnown = false;
  Look look;
  int column = -1;  // the cursor; -1 when its place is not known
  int row = -1;
  bool cursorShown = true;
};

struct PageView {
  const TextCell* cells = nullptr;  // rows x columns, row after row
  int columns = 0;
  int rows = 0;
  int cursorColumn = -1;  // outside the page: hidden
  int cursorRow = -1;
};

// A cell as a terminal without the shade and block glyphs shows it: a light shade, which fills a
// background, and a full block, which is all foreground, as the blank they look like most (in
// the background's colour; in the foreground's, the bright half as its dark one); every other
// cell, the medium shade of a scroll bar's track too, as it is, for its ASCII stand-in.
TextCell withoutFillGlyph(TextCell cell);

// How a PC attribute looks on a terminal of the mode.
Look lookOf(uint8_t attribute, ColourMode mode);

// Appends the bytes that take a terminal of the size given from showing previous (the same
// size as next; nullptr when it is not known: the screen is cleared and every cell is written)
// to next, with the hardware cursor where next has it.
void appendPageUpdate(const TextCell* previous, const PageView& next, int terminalColumns,
                      int terminalRows, const TerminalStrings& strings, TerminalState& state,
                      std::string& out);

// As appendPageUpdate, for a view of the terminal's whole height that moved down the page by
// rows (1, or -1 for up) since previous: when the terminal can scroll and that takes fewer
// bytes, it scrolls the screen by that row first and writes only what still differs.
void appendScrolledUpdate(const TextCell* previous, int rows, const PageView& next,
                          int terminalColumns, int terminalRows, const TerminalStrings& strings,
                          TerminalState& state, std::string& out);

// Appends a cleared screen with the lines of a message centred on it, each cut at the edge, the
// cursor hidden.
void appendMessageScreen(const std::vector<std::string>& lines, int terminalColumns,
                         int terminalRows, const TerminalStrings& strings, TerminalState& state,
                         std::string& out);

// Appends what sets the look of the attribute, if the terminal does not have it already.
void appendLookOf(uint8_t attribute, const TerminalStrings& strings, TerminalState& state,
                  std::string& out);

// Appends normal attributes, the terminal's own colours and a visible cursor: the terminal as
// it is given back.
void appendGiveBack(const TerminalStrings& strings, TerminalState& state, std::string& out);

}  // namespace host
