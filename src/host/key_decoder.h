#pragma once
// Keys from the terminal as the PC's BIOS keyboard service reports them: a key word with the
// scan code of the US layout in the high byte and the character in the low byte.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/display.h"

namespace host {

// One key as curses delivers it: a curses key code (KEY_UP, KEY_F(1), ...) or a character.
struct TerminalKey {
  bool isKeyCode = false;
  int32_t value = 0;
};

constexpr int32_t kEscapeCharacter = 0x1B;

// The BIOS key word of a key, and whether Alt was held. Terminals send Alt as an ESC prefix:
// afterEscape says that the key followed an ESC within the escape delay (a lone ESC is the Esc
// key itself). Returns false for a key that means nothing to the BIOS; it is dropped.
bool decodeKey(TerminalKey key, bool afterEscape, KeyPress& press);

// A byte of a control sequence that followed ESC [ (a key that curses does not know, such as
// Ctrl+Up on a terminal type without it): parameters and intermediates go on, a final byte
// ends it; anything else is no part of one.
enum class SequenceByte { kNone, kGoesOn, kEnds };
SequenceByte controlSequenceByte(TerminalKey key);

// Ctrl with a cursor key in the form that terminals send whatever their type's entry says (the
// bytes after ESC [: 1;5A up, 1;5B down, 1;5C right, 1;5D left); kNone for any other sequence.
// Such a key pans the view on a terminal type that lacks it (vt100).
enum class CtrlCursorKey { kNone, kUp, kDown, kRight, kLeft };
CtrlCursorKey ctrlCursorKeyOf(std::string_view sequence);

// How long an ESC waits for the key that would make it a prefix, in milliseconds: the value of
// the environment variable ESCDELAY when it is a number, else 25.
int escapeDelayMs(const std::string& environmentValue);

}  // namespace host
