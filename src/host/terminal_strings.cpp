/*
 * Turns the current terminfo entry into strings the cell writer can use without looking anything
 * up again. Capabilities that take parameters are read raw, because tparm has to see them first;
 * fixed ones lose their padding at once. Colours are expanded for each number the mode uses, and a
 * terminal without usable colour strings ends up monochrome.
 */
#include "host/terminal_strings.h"

#include <cwchar>

#include "host/cp437.h"
#include "host/curses_wide.h"
#include "host/terminal_guard.h"
// term.h comes last: it defines macros named after capabilities (lines, columns, ...).
#include <term.h>

namespace host {

namespace {

std::string rawCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

std::string capability(const char* name) { return withoutPadding(tigetstr(name)); }

// tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so both read as false.
bool flag(const char* name) { return tigetflag(name) > 0; }

// Handles code points up to U+FFFF, in one to three bytes: U+2592 becomes E2 96 92.
std::string utf8(char32_t character) {
  std::string bytes;
  auto continuation = [&](int shift) {
    bytes += static_cast<char>(0x80 | ((character >> shift) & 0x3F));
  };
  if (character < 0x80) {
    bytes += static_cast<char>(character);
  } else if (character < 0x800) {
    bytes += static_cast<char>(0xC0 | (character >> 6));
    continuation(0);
  } else {
    bytes += static_cast<char>(0xE0 | (character >> 12));
    continuation(6);
    continuation(0);
  }
  return bytes;
}

// The colour strings of the mode; false when the terminal has none. setf and setb number the
// colours BGR, as the PC does, where setaf and setab number them RGB.
bool readColours(ColourMode mode, bool forced, TerminalStrings& strings) {
  std::string foreground = rawCapability("setaf");
  std::string background = rawCapability("setab");
  // If either string is missing, both are replaced, so that one colour numbering holds for the
  // pair.
  bool bgr = foreground.empty() || background.empty();
  if (bgr) {
    foreground = rawCapability("setf");
    background = rawCapability("setb");
  }
  if ((foreground.empty() || background.empty()) && forced) {
    foreground = "\033[3%p1%dm";
    background = "\033[4%p1%dm";
    bgr = false;
  }
  if (foreground.empty() || background.empty()) return false;
  int foregrounds = mode == ColourMode::kSixteenColours ? 16 : 8;
  for (int colour = 0; colour < foregrounds; ++colour) {
    // The arrays stay indexed by the RGB number, and only the number put into the string is
    // converted: red is 1 in RGB order but 4 in BGR.
    int number = bgr ? terminalColour(static_cast<uint8_t>(colour)) : colour;
    strings.foreground[colour] = expandCapability(foreground, number);
    // Backgrounds stop at eight even when there are sixteen foregrounds.
    if (colour < 8) strings.background[colour] = expandCapability(background, number);
  }
  return true;
}

}  // namespace

std::string expandCapability(const std::string& capability, int first, int second) {
  if (capability.empty()) return "";
  // tparm reads nine parameters whatever the string uses.
  const char* expanded = tparm(const_cast<char*>(capability.c_str()), static_cast<long>(first),
                               static_cast<long>(second), 0L, 0L, 0L, 0L, 0L, 0L, 0L);
  // Padding goes only after expansion; the copy also keeps the result from being lost when the
  // next tparm call reuses its buffer.
  return withoutPadding(expanded);
}

TerminalStrings readTerminalStrings(ColourMode colourMode, bool unicode, bool colourForced) {
  TerminalStrings strings;
  strings.cursorAddress = rawCapability("cup");
  strings.cursorForward = rawCapability("cuf");
  strings.cursorForwardOne = capability("cuf1");
  strings.clearScreen = capability("clear");
  strings.normal = capability("sgr0");
  strings.originalColours = capability("op");
  strings.bold = capability("bold");
  strings.reverse = capability("rev");
  strings.underline = capability("smul");
  strings.cursorInvisible = capability("civis");
  strings.cursorVisible = capability("cnorm");
  strings.scrollForward = capability("ind");
  strings.scrollReverse = capability("ri");
  strings.lastCellScrolls = flag("am") && !flag("xenl");
  strings.colourMode = colourMode;
  // readColours fails before it fills an entry, so the fallback leaves both colour arrays empty.
  if (colourMode != ColourMode::kMonochrome && !readColours(colourMode, colourForced, strings)) {
    strings.colourMode = ColourMode::kMonochrome;
  }
  strings.unicode = unicode;
  for (int byte = 0; byte < 256; ++byte) {
    wchar_t glyph = static_cast<wchar_t>(kCp437[byte]);
    // A glyph that does not take exactly one column would shift the rest of its row, so it gets
    // the ASCII character. wcwidth depends on the locale and gives -1 for what it cannot print.
    strings.glyphs[byte] =
        unicode && wcwidth(glyph) == 1 ? utf8(kCp437[byte]) : std::string(1, kCp437Ascii[byte]);
  }
  return strings;
}

}  // namespace host
