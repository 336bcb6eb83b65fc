#pragma once
// What the cell writer needs to know of a terminal: its control strings from the terminal
// database, ready to be written (parameters filled in where they are fixed, padding removed),
// and how each code page 437 byte is written on it.

#include <string>

#include "host/attribute_colours.h"

namespace host {

struct TerminalStrings {
  ColourMode colourMode = ColourMode::kMonochrome;
  std::string cursorAddress;     // cup, still with its row and column parameters
  std::string cursorForward;     // cuf, still with its count; may be empty
  std::string cursorForwardOne;  // cuf1; may be empty
  std::string clearScreen;       // clear: homes the cursor
  std::string normal;            // sgr0
  std::string originalColours;   // op: the terminal's own colours; may be empty
  std::string bold;
  std::string reverse;
  std::string underline;       // smul; may be empty
  std::string foreground[16];  // by terminal colour number, as many as the mode uses
  std::string background[8];
  std::string cursorInvisible;  // civis; empty when the cursor cannot be hidden
  std::string cursorVisible;    // cnorm
  std::string scrollForward;    // ind: at the bottom row, scrolls the screen up; may be empty
  std::string scrollReverse;    // ri: at the top row, scrolls the screen down; may be empty
  // Automatic margins without the newline glitch: writing the bottom-right cell scrolls.
  bool lastCellScrolls = false;
  bool unicode = false;     // the glyphs are UTF-8
  std::string glyphs[256];  // each byte as UTF-8, or as its ASCII stand-in
};

// The strings of the current terminal (after newterm and start_color) in the colour mode given.
// Without a way to set colours the mode falls back to monochrome, unless colour is forced: then
// the common ANSI codes set them.
TerminalStrings readTerminalStrings(ColourMode colourMode, bool unicode, bool colourForced = false);

// A parameterised capability with its parameters filled in, without padding.
std::string expandCapability(const std::string& capability, int first, int second = 0);

}  // namespace host
