#pragma once
// The key reader: one BIOS key turned into a command for the main loop.

#include <cstdint>

// What the key reader keeps between calls; the mouse reader sets it too, the main loop reads it.
struct KeyReaderState {
  int16_t altSpecIndex = 0;  // 0 to 4 for Alt+1 to Alt+5: the preset of the last AltFileSpec
};
extern KeyReaderState keyReaderState;
// The state back to its initial value.
void resetKeyReader();

// Returns a CommandCode (command_code.h), NoCommand when no key waits or the key was used here.
int16_t readCommand();
// Moves the focused panel's cursor to the next item that begins with letter.
void findByFirstLetter(char letter);
