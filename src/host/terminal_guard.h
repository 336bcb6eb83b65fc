#pragma once
// Gives the terminal back on the ways out that the display's destructor does not see: every
// signal whose default action ends the program. The handler removes the files held for removal
// (signal_cleanup.h), restores the terminal, and then lets the signal end the program as it
// would have: a signal that was sent is sent again with its old action, a fault (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL) happens again. A signal that was ignored when the guard was armed
// stays ignored.

#include <termios.h>

#include <string>

namespace host {

// Catches the signals from now on; on one, the terminal on fd gets back the modes given. With
// fd -1 there is no terminal: only the held files are removed.
void armTerminalGuard(int fd, const termios& modes);
// What is written to the terminal before its modes are put back (leave the alternate screen,
// show the cursor, ...). At most 255 bytes are kept.
void setTerminalGuardRestore(const std::string& bytes);
// Puts back the signal dispositions that arming found.
void disarmTerminalGuard();

// A terminfo string as it can be written straight to the terminal: without its padding
// delays ($<5>, $<2*/>). Null or absent capabilities give the empty string.
std::string withoutPadding(const char* capability);

}  // namespace host
