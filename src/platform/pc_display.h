#pragma once
// What the emulated PC rests on: a host display that shows its visible text page and delivers
// its keys. The program attaches the real terminal (terminal_attach.cpp, apart so that programs
// without one need not link curses); tests attach a headless display (pc_display.cpp).

#include <string>

namespace host {
class Display;
}

namespace pc {

// Opens the host terminal as the PC's screen and keyboard. On failure (no terminal, an unknown
// or unusable TERM) returns false with a message for stderr, and nothing has been changed.
bool attachTerminal(std::string& error);
// Uses the given display (not owned) instead of a terminal.
void attachDisplay(host::Display* display);
// Shows what is pending, then gives the terminal back as it was: the display's state is reset to
// what it is before any display is attached. Safe to call more than once.
void detachDisplay();
// Puts the whole emulated PC (video, keyboard, timer, speaker) back to its power-on state.
void resetMachine();

}  // namespace pc
