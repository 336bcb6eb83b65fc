#pragma once
// The mouse reader: what a click or the wheel did on the main screen, turned into a command for
// the main loop, as the key it stands for.

#include <cstdint>

// A second click on the same row of a list panel within this time is Enter on it.
constexpr uint32_t kDoubleClickMs = 400;

// Returns a CommandCode (command_code.h) to be carried out repeat times; NoCommand when the
// mouse did nothing, or what it did was done here (a click on a panel's row focuses the panel
// and moves its cursor there).
int16_t readMouseCommand(int16_t& repeat);

// Whether a click on a row waits for its second one (within kDoubleClickMs).
bool doubleClickWindowOpen();

// Forgets the last click, so that a new main loop starts without a half double click.
void resetMouseReader();
