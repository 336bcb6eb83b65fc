#pragma once
// Gives the terminal back on the ways out that the display's destructor does not see: a
// termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT: restore, then the signal's own action)
// and a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: restore, then the crash goes on as it
// would have). A signal that was ignored when the guard was armed stays ignored.

#include <termios.h>

#include <string>

namespace host {

// Catches the signals from now on; on one, the terminal on fd gets back the modes given.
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
