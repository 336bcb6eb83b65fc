#pragma once
// PC text attributes in terminal colours. The PC numbers its eight colours BGR (1 blue, 4 red),
// terminals RGB (1 red, 4 blue); the bright half of the foregrounds (8 to 15) is shown as the
// terminal's bright colours where it has sixteen, else as bold. Every (background, foreground)
// combination has a number of its own, its colour pair; a mode is chosen only where the terminal
// has that many pairs.

#include <cstdint>
#include <string>

namespace host {

enum class ColourMode : int16_t {
  kMonochrome,      // no colours, or too few pairs: bold, reverse and underline only
  kEightColours,    // 8 colours, 64 pairs: bright foregrounds as bold
  kSixteenColours,  // 16 colours or more, 128 pairs
};

// Whether the page is drawn in colour, from the values of NO_COLOR and TRELVAN_COLOR (empty
// when not set): TRELVAN_COLOR=always draws colour whatever NO_COLOR says, and on a terminal
// without colours too (in the common ANSI codes); a NO_COLOR that is set and not empty draws
// none; else as the terminal can.
enum class ColourChoice { kAsTheTerminalCan, kNone, kForced };
ColourChoice colourChoice(const std::string& noColour, const std::string& trelvanColour);

// The best mode that a terminal with these capabilities can show.
ColourMode colourModeFor(bool hasColours, int colours, int colourPairs);

// The terminal's number of a PC colour (0 to 15).
int16_t terminalColour(uint8_t pcColour);

struct CellStyle {
  int16_t pair = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

// How a cell of the attribute (the blink bit is ignored) is shown in the mode.
CellStyle cellStyle(uint8_t attribute, ColourMode mode);

// The terminal colours of a pair. Pair 0 is light grey on black, the PC's normal text, so that
// the terminal's own default colours never show through.
struct PairColours {
  int16_t foreground = 0;
  int16_t background = 0;
};
PairColours pairColours(int16_t pair, ColourMode mode);

}  // namespace host
