#include "host/cell_output.h"

#include <algorithm>

namespace host {

namespace {

bool sameLook(const Look& a, const Look& b) {
  return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.reverse == b.reverse && a.underline == b.underline;
}

bool sameCell(const TextCell& a, const TextCell& b) {
  return a.character == b.character && a.attribute == b.attribute;
}

// ESC [ parameters m, and nothing else, in text from start to end.
bool isPlainSgr(const std::string& text, std::size_t start, std::size_t end) {
  if (end < start + 3 || text[start] != '\033' || text[start + 1] != '[' || text[end - 1] != 'm') {
    return false;
  }
  for (std::size_t i = start + 2; i + 1 < end; ++i) {
    if ((text[i] < '0' || text[i] > '9') && text[i] != ';') return false;
  }
  return true;
}

// Appends an attribute string. A plain SGR joins the plain SGR that ends the bytes written
// since from, so that a change of several attributes costs one sequence.
void appendSgr(const std::string& piece, std::size_t from, std::string& out) {
  std::size_t escape = out.rfind('\033');
  bool joins = isPlainSgr(piece, 0, piece.size()) && escape != std::string::npos &&
               escape >= from && isPlainSgr(out, escape, out.size());
  if (!joins) {
    out += piece;
    return;
  }
  out.pop_back();                            // its 'm'
  if (out.size() == escape + 2) out += '0';  // no parameter means 0
  out += ';';
  std::size_t parameters = piece.size() - 3;
  if (parameters == 0) {
    out += '0';
  } else {
    out.append(piece, 2, parameters);
  }
  out += 'm';
}

void appendLook(const Look& target, const TerminalStrings& strings, TerminalState& state,
                std::string& out) {
  if (state.lookKnown && sameLook(state.look, target)) return;
  std::size_t from = out.size();
  // Bold, reverse and underline can only be switched off all at once, colours with them.
  if (!state.lookKnown || (state.look.bold && !target.bold) ||
      (state.look.reverse && !target.reverse) || (state.look.underline && !target.underline)) {
    out += strings.normal;
    state.look = Look();
    state.lookKnown = true;
  }
  if (target.bold && !state.look.bold) appendSgr(strings.bold, from, out);
  if (target.reverse && !state.look.reverse) appendSgr(strings.reverse, from, out);
  if (target.underline && !state.look.underline) appendSgr(strings.underline, from, out);
  if (target.foreground >= 0 && target.foreground != state.look.foreground) {
    appendSgr(strings.foreground[target.foreground], from, out);
  }
  if (target.background >= 0 && target.background != state.look.background) {
    appendSgr(strings.background[target.background], from, out);
  }
  state.look = target;
}

void keepShorter(const std::string& candidate, std::string& best) {
  if (!candidate.empty() && candidate.size() < best.size()) best = candidate;
}

// The cells of the row from first up to end written again, if they are all in the look that
// the terminal has now and shorter than limit bytes; else the empty string.
std::string cellsAgain(const PageView& page, int row, int first, int end, std::size_t limit,
                       const TerminalStrings& strings, const TerminalState& state) {
  std::string bytes;
  if (!state.lookKnown || row >= page.rows || end > page.columns) return bytes;
  for (int column = first; column < end; ++column) {
    const TextCell& cell =
        page.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(page.columns) +
                   static_cast<std::size_t>(column)];
    if (!sameLook(lookOf(cell.attribute, strings.colourMode), state.look)) return "";
    bytes += strings.glyphs[cell.character];
    if (bytes.size() >= limit) return "";
  }
  return bytes;
}

// Moves the cursor by the shortest means: not at all when it is there, forward along the row
// by a relative move or by writing again what lies between, else to the address.
void appendMove(int column, int row, const PageView& page, const TerminalStrings& strings,
                TerminalState& state, std::string& out) {
  if (state.column == column && state.row == row) return;
  std::string best = expandCapability(strings.cursorAddress, row, column);
  if (state.row == row && state.column >= 0 && state.column < column) {
    int gap = column - state.column;
    if (gap == 1) keepShorter(strings.cursorForwardOne, best);
    keepShorter(expandCapability(strings.cursorForward, gap), best);
    keepShorter(cellsAgain(page, row, state.column, column, best.size(), strings, state), best);
  }
  out += best;
  state.column = column;
  state.row = row;
}

// After the last column the cursor waits to wrap, or has wrapped, or stays, as the terminal
// has it: its place is not known.
void advance(int written, int terminalColumns, TerminalState& state) {
  state.column += written;
  if (state.column >= terminalColumns) state.column = state.row = -1;
}

void hideCursor(const TerminalStrings& strings, TerminalState& state, std::string& out) {
  if (!state.cursorShown || strings.cursorInvisible.empty()) return;
  out += strings.cursorInvisible;
  state.cursorShown = false;
}

void clearScreen(const TerminalStrings& strings, TerminalState& state, std::string& out) {
  // Cleared in the page's blank, black where the terminal erases in the current colours.
  appendLookOf(0x07, strings, state, out);
  out += strings.clearScreen;
  state.column = state.row = strings.clearScreen.empty() ? -1 : 0;
}

}  // namespace

TextCell withoutFillGlyph(TextCell cell) {
  constexpr uint8_t kLightShade = 0xB0;
  constexpr uint8_t kFullBlock = 0xDB;
  if (cell.character == kLightShade) {
    cell.character = ' ';
  } else if (cell.character == kFullBlock) {
    cell.character = ' ';
    cell.attribute = static_cast<uint8_t>((cell.attribute & 0x07) << 4 | (cell.attribute & 0x07));
  }
  return cell;
}

Look lookOf(uint8_t attribute, ColourMode mode) {
  CellStyle style = cellStyle(attribute, mode);
  Look look;
  look.bold = style.bold;
  look.reverse = style.reverse;
  look.underline = style.underline;
  if (mode != ColourMode::kMonochrome) {
    PairColours colours = pairColours(style.pair, mode);
    look.foreground = colours.foreground;
    look.background = colours.background;
  }
  return look;
}

void appendPageUpdate(const TextCell* previous, const PageView& next, int terminalColumns,
                      int terminalRows, const TerminalStrings& strings, TerminalState& state,
                      std::string& out) {
  int columns = std::min(next.columns, terminalColumns);
  int rows = std::min(next.rows, terminalRows);
  bool cursorWanted = next.cursorColumn >= 0 && next.cursorColumn < columns &&
                      next.cursorRow >= 0 && next.cursorRow < rows;
  if (!cursorWanted) hideCursor(strings, state, out);
  if (previous == nullptr) clearScreen(strings, state, out);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(next.columns) +
                          static_cast<std::size_t>(column);
      const TextCell& cell = next.cells[index];
      if (previous != nullptr && sameCell(previous[index], cell)) continue;
      bool lastCell = column == terminalColumns - 1 && row == terminalRows - 1;
      if (lastCell && strings.lastCellScrolls) continue;
      appendMove(column, row, next, strings, state, out);
      appendLook(lookOf(cell.attribute, strings.colourMode), strings, state, out);
      out += strings.glyphs[cell.character];
      advance(1, terminalColumns, state);
    }
  }
  if (!cursorWanted) return;
  appendMove(next.cursorColumn, next.cursorRow, next, strings, state, out);
  if (!state.cursorShown) {
    out += strings.cursorVisible;
    state.cursorShown = true;
  }
}

void appendScrolledUpdate(const TextCell* previous, int rows, const PageView& next,
                          int terminalColumns, int terminalRows, const TerminalStrings& strings,
                          TerminalState& state, std::string& out) {
  TerminalState plainState = state;
  std::string plain;
  appendPageUpdate(previous, next, terminalColumns, terminalRows, strings, plainState, plain);
  const std::string& scroll = rows > 0 ? strings.scrollForward : strings.scrollReverse;
  // A bottom-right cell that is never written would scroll up or down with the rest.
  bool canScroll = previous != nullptr && (rows == 1 || rows == -1) && !scroll.empty() &&
                   next.rows == terminalRows && next.columns <= terminalColumns &&
                   !strings.lastCellScrolls;
  if (canScroll) {
    // What the terminal shows once scrolled: the rows moved, the row scrolled in unknown (made
    // to differ from every cell of next, so that all of it is written).
    std::size_t width = static_cast<std::size_t>(next.columns);
    std::vector<TextCell> scrolled(width * static_cast<std::size_t>(next.rows));
    for (int row = 0; row < next.rows; ++row) {
      int from = row + rows;
      for (std::size_t column = 0; column < width; ++column) {
        std::size_t index = static_cast<std::size_t>(row) * width + column;
        if (from >= 0 && from < next.rows) {
          scrolled[index] = previous[static_cast<std::size_t>(from) * width + column];
        } else {
          scrolled[index] = next.cells[index];
          scrolled[index].character = static_cast<uint8_t>(scrolled[index].character + 1);
        }
      }
    }
    TerminalState scrolledState = state;
    std::string bytes;
    // The row scrolled in is erased in the current colours: the page's blank, as a clear.
    appendLookOf(0x07, strings, scrolledState, bytes);
    appendMove(0, rows > 0 ? terminalRows - 1 : 0, PageView(), strings, scrolledState, bytes);
    bytes += scroll;
    scrolledState.column = scrolledState.row = -1;  // ind may return the carriage, or not
    appendPageUpdate(scrolled.data(), next, terminalColumns, terminalRows, strings, scrolledState,
                     bytes);
    if (bytes.size() < plain.size()) {
      out += bytes;
      state = scrolledState;
      return;
    }
  }
  out += plain;
  state = plainState;
}

void appendMessageScreen(const std::vector<std::string>& lines, int terminalColumns,
                         int terminalRows, const TerminalStrings& strings, TerminalState& state,
                         std::string& out) {
  hideCursor(strings, state, out);
  clearScreen(strings, state, out);
  int count = static_cast<int>(lines.size());
  int firstRow = std::max((terminalRows - count) / 2, 0);
  for (int i = 0; i < count && firstRow + i < terminalRows; ++i) {
    const std::string& message = lines[static_cast<std::size_t>(i)];
    int length = static_cast<int>(message.size());
    int column = std::max((terminalColumns - length) / 2, 0);
    int row = firstRow + i;
    int room = terminalColumns - column;
    if (row == terminalRows - 1 && strings.lastCellScrolls) --room;
    int shown = std::max(std::min(length, room), 0);
    appendMove(column, row, PageView(), strings, state, out);
    out.append(message, 0, static_cast<std::size_t>(shown));
    advance(shown, terminalColumns, state);
  }
}

void appendLookOf(uint8_t attribute, const TerminalStrings& strings, TerminalState& state,
                  std::string& out) {
  appendLook(lookOf(attribute, strings.colourMode), strings, state, out);
}

void appendGiveBack(const TerminalStrings& strings, TerminalState& state, std::string& out) {
  out += strings.normal;
  out += strings.originalColours;
  state.look = Look();
  state.lookKnown = true;
  if (!state.cursorShown) {
    out += strings.cursorVisible;
    state.cursorShown = true;
  }
}

}  // namespace host
