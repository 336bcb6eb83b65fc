#pragma once
// The key reader: one BIOS key turned into a command for the main loop.

#include <cstdint>

extern int16_t altSpecIndex;  // 0 to 4 for Alt+1 to Alt+5
void resetKeyReader();

// Returns a CommandCode (command_code.h), NoCommand when no key waits or the key was used here.
int16_t readCommand();
// Moves the focused panel's cursor to the next item that begins with letter.
void findByFirstLetter(char letter);
