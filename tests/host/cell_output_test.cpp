// The bytes of a page update, from the previous page, the next one, what the terminal has now and
// its strings: written out in full for small pages.

#include "host/cell_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::ColourMode;
using host::TerminalState;
using host::TerminalStrings;
using host::TextCell;

// The strings of an xterm with 256 colours, and of screen (8 colours, an sgr0 that ends in SI).
TerminalStrings xtermStrings(ColourMode mode = ColourMode::kSixteenColours) {
  TerminalStrings strings;
  strings.colourMode = mode;
  // %i makes both parameters count from one, so row 1, column 3 becomes "\033[2;4H" in the
  // expected bytes.
  strings.cursorAddress = "\033[%i%p1%d;%p2%dH";
  strings.cursorForward = "\033[%p1%dC";
  strings.cursorForwardOne = "\033[C";
  strings.clearScreen = "\033[H\033[2J";
  strings.normal = "\033(B\033[m";
  strings.originalColours = "\033[39;49m";
  strings.bold = "\033[1m";
  strings.reverse = "\033[7m";
  // The index is the terminal's colour number, not the attribute's: 0x17 has background 1, blue on
  // the PC, and comes out as 44, the terminal's colour 4. Foregrounds 8 to 15 give 90 to 97.
  // Backgrounds stop at 7.
  for (int colour = 0; colour < 16; ++colour) {
    strings.foreground[colour] =
        "\033[" + std::to_string(colour < 8 ? 30 + colour : 82 + colour) + "m";
    if (colour < 8) strings.background[colour] = "\033[" + std::to_string(40 + colour) + "m";
  }
  strings.cursorInvisible = "\033[?25l";
  strings.cursorVisible = "\033[?12l\033[?25h";
  // A glyph is its own byte here, so the expected strings can be read as text and a glyph costs
  // one byte when it is weighed against a move.
  for (int byte = 0; byte < 256; ++byte) strings.glyphs[byte] = std::string(1, char(byte));
  // As long as cursorForwardOne, also three bytes: at equal cost the update moves over the cell
  // instead of writing it again.
  strings.glyphs[0xC4] = "\xE2\x94\x80";  // a line, three bytes in UTF-8
  return strings;
}

// Differs from the xterm set in two ways the tests rely on: eight colours, where a bright
// foreground has to come from bold, and a normal string that ends in SI instead of 'm', so that no
// further SGR parameters can be joined to it.
TerminalStrings screenStrings() {
  TerminalStrings strings = xtermStrings(ColourMode::kEightColours);
  strings.normal = "\033[m\017";
  strings.cursorVisible = "\033[34h\033[?25h";
  return strings;
}

// A terminal on which an earlier update left this look. The place of the cursor keeps its default,
// so the first write of a test starts with an absolute address.
TerminalState stateWithLook(uint8_t attribute, ColourMode mode, bool cursorShown = false) {
  TerminalState state;
  state.lookKnown = true;
  state.look = host::lookOf(attribute, mode);
  state.cursorShown = cursorShown;
  return state;
}

// The page is smaller than the 12 by 5 terminal that update() assumes by default, so its last
// column is not the terminal's unless a test says so.
constexpr int kColumns = 10;
constexpr int kRows = 3;

struct Cell {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
};

// Every row reads "abcdefghij" before the changes are applied. The change {3, 1, 'Z', 0x17} lands
// in cell 1 * 10 + 3 = 13 and replaces a 'd'. Places are not checked, so they must lie within the
// page, and a later change to the same cell wins.
std::vector<TextCell> page(uint8_t attribute, const std::vector<Cell>& changes = {}) {
  std::vector<TextCell> cells(kColumns * kRows);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i].character = static_cast<uint8_t>('a' + i % kColumns);
    cells[i].attribute = attribute;
  }
  for (const Cell& change : changes) {
    TextCell& cell = cells[static_cast<std::size_t>(change.row * kColumns + change.column)];
    cell.character = change.character;
    cell.attribute = change.attribute;
  }
  return cells;
}

// Runs one update and returns its bytes alone. A null previous page asks for a full redraw. The
// state is both read and changed, so passing it on to another call continues the same terminal. A
// cursor place outside the page, such as column -1, means that no cursor is shown.
std::string update(const std::vector<TextCell>* previous, const std::vector<TextCell>& next,
                   int cursorColumn, int cursorRow, const TerminalStrings& strings,
                   TerminalState& state, int terminalColumns = 12, int terminalRows = 5) {
  host::PageView view;
  view.cells = next.data();
  view.columns = kColumns;
  view.rows = kRows;
  view.cursorColumn = cursorColumn;
  view.cursorRow = cursorRow;
  std::string bytes;
  host::appendPageUpdate(previous != nullptr ? previous->data() : nullptr, view, terminalColumns,
                         terminalRows, strings, state, bytes);
  return bytes;
}

// The expected bytes follow from the cost of each choice. After 'Y' in column 3, the unchanged 'e'
// costs one byte and "\033[C" three, so 'e' is written again. From column 2 to column 8 six glyphs
// would cost six bytes and "\033[6C" costs four, so the cursor moves. If the cell between has
// another look, writing it would also need colour changes, and the move wins again.
TEST(CellOutput, WritesOnlyTheChangesWithTheShortestMovesAndSgr) {
  const struct {
    const char* what;
    std::vector<Cell> before;
    std::vector<Cell> after;
    int cursorColumn;
    int cursorRow;
    const char* bytes;
  } cases[] = {
      {"nothing changed", {}, {}, -1, 50, ""},
      {"one cell in the same look: a move and the glyph",
       {},
       {{3, 1, 'Z', 0x17}},
       -1,
       3,
       "\033[2;4HZ"},
      {"adjacent cells: one move",
       {},
       {{3, 1, 'Y', 0x17}, {4, 1, 'Z', 0x17}},
       -1,
       3,
       "\033[2;4HYZ"},
      {"one unchanged cell between: written again rather than moved over",
       {},
       {{3, 1, 'Y', 0x17}, {5, 1, 'Z', 0x17}},
       -1,
       3,
       "\033[2;4HYeZ"},
      {"a wider gap: a relative move",
       {},
       {{1, 1, 'Y', 0x17}, {8, 1, 'Z', 0x17}},
       -1,
       3,
       "\033[2;2HY\033[6CZ"},
      {"cells between in another look are moved over",
       {},
       {{3, 1, 'Y', 0x4F}, {5, 1, 'Z', 0x4F}},
       -1,
       3,
       "\033[2;4H\033[97;41mY\033[CZ"},
      {"a wide glyph between costs its bytes: moved over",
       {{4, 1, 0xC4, 0x17}},
       {{4, 1, 0xC4, 0x17}, {3, 1, 'Y', 0x17}, {5, 1, 'Z', 0x17}},
       -1,
       3,
       "\033[2;4HY\033[CZ"},
      {"an attribute change: only the SGR of what differs",
       {},
       {{3, 1, 'd', 0x1F}},
       -1,
       3,
       "\033[2;4H\033[97md"},
      {"both colours: one SGR", {}, {{3, 1, 'd', 0x4F}}, -1, 3, "\033[2;4H\033[97;41md"},
      {"the next row: an address",
       {},
       {{9, 0, 'Y', 0x17}, {0, 1, 'Z', 0x17}},
       -1,
       3,
       "\033[1;10HY\033[2;1HZ"},
      {"the cursor shown where the page has it", {}, {}, 6, 2, "\033[3;7H\033[?12l\033[?25h"},
      {"the cursor after a typed cell: no move",
       {},
       {{3, 1, 'Z', 0x17}},
       4,
       1,
       "\033[2;4HZ\033[?12l\033[?25h"},
      {"the cursor back to the left: an address",
       {},
       {{3, 1, 'Z', 0x17}},
       1,
       1,
       "\033[2;4HZ\033[2;2H\033[?12l\033[?25h"},
  };
  TerminalStrings strings = xtermStrings();
  for (const auto& c : cases) {
    // Both lists are changes to the same base page, not to each other. That is why the case with
    // the wide glyph names it in both: left out of the second list, the cell would turn back into
    // 'e' and count as changed.
    std::vector<TextCell> previous = page(0x17, c.before);
    std::vector<TextCell> next = page(0x17, c.after);
    // Made anew for each case, because an update leaves its look and cursor behind. The cursor
    // starts hidden, so cases that show none expect no hide string.
    TerminalState state = stateWithLook(0x17, strings.colourMode);
    EXPECT_EQ(update(&previous, next, c.cursorColumn, c.cursorRow, strings, state), c.bytes)
        << c.what;
  }
}

TEST(CellOutput, KeepsTheTerminalStateFromOneUpdateToTheNext) {
  TerminalStrings strings = xtermStrings();
  TerminalState state = stateWithLook(0x17, strings.colourMode);
  std::vector<TextCell> first = page(0x17);
  std::vector<TextCell> typed = page(0x17, {{2, 1, 'Y', 0x0F}});
  // Writing column 2 leaves the cursor in column 3, where the page wants it, so it is shown
  // without a move.
  EXPECT_EQ(update(&first, typed, 3, 1, strings, state), "\033[2;3H\033[97;40mY\033[?12l\033[?25h");
  // The look, the place and the shown cursor are kept: the next typed cell costs its glyph.
  std::vector<TextCell> typedAgain = page(0x17, {{2, 1, 'Y', 0x0F}, {3, 1, 'Z', 0x0F}});
  EXPECT_EQ(update(&typed, typedAgain, 4, 1, strings, state), "Z");
  EXPECT_EQ(update(&typedAgain, typedAgain, 4, 1, strings, state), "");
  // Hidden first, so that it does not run along while the cells are written.
  std::vector<TextCell> done =
      page(0x17, {{2, 1, 'Y', 0x0F}, {3, 1, 'Z', 0x0F}, {0, 0, '*', 0x0F}});
  // The look is still that of 0x0F from the cells typed before, so '*' needs no SGR.
  EXPECT_EQ(update(&typedAgain, done, -1, 50, strings, state), "\033[?25l\033[1;1H*");
  EXPECT_FALSE(state.cursorShown);
}

// The top left cell changes its attribute and keeps its 'a', so the bytes are an address, the SGR
// under test and the glyph. Bold has no string that ends it alone: going from 0x1F to 0x17 takes
// the normal string, which also drops the colours, and both must be set again although neither
// changed. Where normal ends in 'm', the colours are joined to it: "\033[m" becomes
// "\033[0;37;44m".
TEST(CellOutput, SwitchesAttributesOffWithANormalSgrAndSetsWhatIsUnknownInFull) {
  const struct {
    const char* what;
    TerminalStrings strings;
    bool lookKnown;
    uint8_t from;
    uint8_t to;
    // Empty where two attributes look alike in this colour mode. The cell is still written, since
    // its attribute did change.
    const char* sgr;
  } cases[] = {
      {"unknown: normal, then the colours joined to it", xtermStrings(), false, 0, 0x17,
       "\033(B\033[0;37;44m"},
      {"eight colours: bright as bold", screenStrings(), true, 0x17, 0x1F, "\033[1m"},
      {"bold off: normal (not joined after SI), then both colours", screenStrings(), true, 0x1F,
       0x17, "\033[m\017\033[37;44m"},
      {"bold and a colour", screenStrings(), true, 0x17, 0x4F, "\033[1;41m"},
      {"monochrome: reverse for a light background", xtermStrings(ColourMode::kMonochrome), true,
       0x07, 0x70, "\033[7m"},
      {"monochrome: bold and reverse", xtermStrings(ColourMode::kMonochrome), true, 0x07, 0x7F,
       "\033[1;7m"},
      {"monochrome: the same look for another attribute", xtermStrings(ColourMode::kMonochrome),
       true, 0x07, 0x17, ""},
      {"blink is not shown", xtermStrings(), true, 0x17, 0x97, ""},
  };
  for (const auto& c : cases) {
    // The look depends on the colour mode, so it is computed with the mode of the case's own
    // strings.
    TerminalState state = stateWithLook(c.from, c.strings.colourMode);
    state.lookKnown = c.lookKnown;
    std::vector<TextCell> previous = page(c.from);
    std::vector<TextCell> next = page(c.from, {{0, 0, 'a', c.to}});
    EXPECT_EQ(update(&previous, next, -1, 50, c.strings, state),
              std::string("\033[1;1H") + c.sgr + "a")
        << c.what;
  }
}

TEST(CellOutput, NeverReliesOnWhereTheCursorIsAfterTheLastColumn) {
  TerminalStrings strings = xtermStrings();
  TerminalState state = stateWithLook(0x17, strings.colourMode);
  std::vector<TextCell> previous = page(0x17);
  // A terminal exactly as wide as the page: after column 9 the cursor waits to wrap.
  std::vector<TextCell> next = page(0x17, {{9, 0, 'Y', 0x17}, {0, 1, 'Z', 0x17}});
  // 'Y' fills the last column, so the next row gets a full address instead of trusting the wrap.
  // 'Z' in column 0 leaves the cursor in column 1, where it is wanted, and no move follows.
  EXPECT_EQ(update(&previous, next, 1, 1, strings, state, kColumns, kRows),
            "\033[1;10HY\033[2;1HZ\033[?12l\033[?25h");

  // Where writing the bottom-right cell scrolls the screen, that cell is left out.
  strings.lastCellScrolls = true;
  // A fresh state, as the update above left the cursor shown and would make this one begin by
  // hiding it.
  state = stateWithLook(0x17, strings.colourMode);
  next = page(0x17, {{8, 2, 'Y', 0x17}, {9, 2, 'Z', 0x17}});
  EXPECT_EQ(update(&previous, next, -1, 50, strings, state, kColumns, kRows), "\033[3;9HY");
  // One more terminal column, and the page's last cell is no longer the terminal's, so 'Z' is
  // written. The previous page was not advanced, so 'Y' is due again too.
  EXPECT_EQ(update(&previous, next, -1, 50, strings, state, kColumns + 1, kRows), "\033[3;9HYZ");
}

TEST(CellOutput, AFullPageClearsFirstAndOnlyTheTerminalsPartIsWritten) {
  TerminalStrings strings = xtermStrings();
  TerminalState state;  // nothing known: just opened
  std::vector<TextCell> next = page(0x17);
  std::string bytes = update(nullptr, next, -1, 50, strings, state, 4, 2);
  // With nothing known, the cursor is hidden and the look set in full first. The clear comes after
  // the colours, so that it happens on black, background 40. It also homes the cursor, so the
  // first row needs no address. Then 0x17 differs in its background alone, hence "\033[44m". Of
  // the 10 by 3 page, 4 columns and 2 rows fit.
  EXPECT_EQ(bytes, "\033[?25l\033(B\033[0;37;40m\033[H\033[2J\033[44mabcd\033[2;1Habcd");
  // -1 marks the column as unknown, which forces an absolute address for the next write.
  EXPECT_EQ(state.column, -1) << "after the terminal's last column";
}

TEST(CellOutput, TheMessageScreenIsClearedAndCentredAndTheGiveBackIsNormal) {
  TerminalStrings strings = xtermStrings();
  TerminalState state = stateWithLook(0x4F, strings.colourMode, true);
  std::string bytes;
  // Nine characters in 21 columns leave (21 - 9) / 2 = 6 before them, and one line in five rows
  // leaves two above: row 3, column 7, counted from one.
  host::appendMessageScreen({"too small"}, 21, 5, strings, state, bytes);
  EXPECT_EQ(bytes, "\033[?25l\033[37;40m\033[H\033[2J\033[3;7Htoo small");
  bytes.clear();
  // Same state as before: the cursor is already hidden and the look set, so neither is sent again.
  // The text is wider than the terminal and starts in the first column.
  host::appendMessageScreen({"too small"}, 4, 3, strings, state, bytes);
  EXPECT_EQ(bytes, "\033[H\033[2J\033[2;1Htoo ") << "cut at the terminal's edge";
  bytes.clear();
  // Two lines in four rows start at row 2. "two" has (9 - 3) / 2 = 3 columns before it and "lines"
  // has 2.
  host::appendMessageScreen({"two", "lines"}, 9, 4, strings, state, bytes);
  EXPECT_EQ(bytes, "\033[H\033[2J\033[2;4Htwo\033[3;3Hlines") << "each centred";

  bytes.clear();
  host::appendGiveBack(strings, state, bytes);
  EXPECT_EQ(bytes, "\033(B\033[m\033[39;49m\033[?12l\033[?25h");
  EXPECT_TRUE(state.cursorShown);
  bytes.clear();
  // The terminal's own colours need not be 37 on 40, so both are set. No normal string comes
  // before them, as it would if the look were unknown.
  host::appendLookOf(0x07, strings, state, bytes);
  EXPECT_EQ(bytes, "\033[37;40m") << "after the give-back the normal look is known";
}

// Rows of text in 0x17, kColumns wide.
std::vector<TextCell> rowsOf(const std::vector<std::string>& rows) {
  // Nothing pads or cuts a row: a string of another length would shift the cells after it, and the
  // update reads kColumns * kRows cells from the result.
  std::vector<TextCell> cells;
  for (const std::string& row : rows) {
    for (char c : row) cells.push_back({static_cast<uint8_t>(c), 0x17});
  }
  return cells;
}

// A positive row count means that the view moved down the page, a negative one that it moved up.
// The terminal is exactly as large as the page, so a scroll moves the whole page.
std::string scrolledUpdate(const std::vector<TextCell>& previous, int rows,
                           const std::vector<TextCell>& next, const TerminalStrings& strings,
                           TerminalState& state) {
  host::PageView view;
  view.cells = next.data();
  view.columns = kColumns;
  view.rows = kRows;
  std::string bytes;
  host::appendScrolledUpdate(previous.data(), rows, view, kColumns, kRows, strings, state, bytes);
  return bytes;
}

// A line feed in the bottom row scrolls up, and "\033M" in the top row scrolls down. The
// background is set to black before the scroll and back to 44 for the new row. That row is
// addressed again before its ten cells are written; the other two rows cost nothing.
TEST(CellOutput, AViewMovedByOneRowScrollsTheScreenWhenThatIsShorter) {
  TerminalStrings strings = xtermStrings();
  strings.scrollForward = "\n";
  strings.scrollReverse = "\033M";
  std::vector<TextCell> top = rowsOf({"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZabcd"});
  std::vector<TextCell> lower = rowsOf({"KLMNOPQRST", "UVWXYZabcd", "efghijklmn"});
  const struct {
    const char* what;
    const std::vector<TextCell>& previous;
    int rows;
    const std::vector<TextCell>& next;
    std::string bytes;
  } cases[] = {
      {"down the page: the bottom row scrolls up, the new row is written", top, 1, lower,
       "\033[40m\033[3;1H\n\033[3;1H\033[44mefghijklmn"},
      {"up the page: the top row scrolls down", lower, -1, top,
       "\033[40m\033[1;1H\033M\033[1;1H\033[44mABCDEFGHIJ"},
  };
  for (const auto& c : cases) {
    TerminalState state = stateWithLook(0x17, ColourMode::kSixteenColours);
    EXPECT_EQ(scrolledUpdate(c.previous, c.rows, c.next, strings, state), c.bytes) << c.what;
  }

  // Without the capability, or where few cells change, the cells alone are written.
  std::vector<TextCell> fewChanged = top;
  // One row of movement is reported, yet a single cell differs. Scrolling would move the rows that
  // are already right, so the count is an offer that the update may turn down.
  fewChanged[0].character = 'Z';
  TerminalState state = stateWithLook(0x17, ColourMode::kSixteenColours);
  EXPECT_EQ(scrolledUpdate(top, 1, fewChanged, strings, state), "\033[1;1HZ");
  strings.scrollForward.clear();
  state = stateWithLook(0x17, ColourMode::kSixteenColours);
  std::string plain = scrolledUpdate(top, 1, lower, strings, state);
  // The line feed is the scroll string, so its absence shows that nothing scrolled. The top row
  // then has to appear as text.
  EXPECT_EQ(plain.find('\n'), std::string::npos);
  EXPECT_NE(plain.find("KLMNOPQRST"), std::string::npos);
}

// A blank shows its background and a full block its foreground, so replacing the block moves the
// foreground into both halves of the attribute: 0x17 has foreground 7 and becomes 0x77, 0x70 has
// foreground 0 and becomes 0x00. The bright bit is dropped: 0x1F gives 0x77 as well. The light
// shade keeps its attribute, and the other glyphs pass through unchanged.
TEST(CellOutput, WithoutUnicodeTheFillsAreBlanksAndTheTrackKeepsItsStandIn) {
  const struct {
    TextCell cell;
    TextCell shown;
  } cases[] = {
      {{0xB0, 0x0F}, {' ', 0x0F}},  // the light shade of the desktop: its background
      {{0xDB, 0x07}, {' ', 0x77}},  // a full block: its foreground
      {{0xDB, 0x17}, {' ', 0x77}},  {{0xDB, 0x70}, {' ', 0x00}},  // the thumb, black on grey
      {{0xDB, 0x1F}, {' ', 0x77}},                                // the bright half as the dark one
      {{0xB1, 0x07}, {0xB1, 0x07}},  // the medium shade of a scroll bar's track
      {{0xB2, 0x07}, {0xB2, 0x07}}, {{'A', 0x17}, {'A', 0x17}},
  };
  for (const auto& c : cases) {
    TextCell shown = host::withoutFillGlyph(c.cell);
    EXPECT_EQ(shown.character, c.shown.character) << std::hex << int{c.cell.character};
    EXPECT_EQ(shown.attribute, c.shown.attribute) << std::hex << int{c.cell.attribute};
  }
}

}  // namespace
