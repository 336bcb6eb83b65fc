#pragma once
// Ctrl+Z while the terminal is open. Curses stops the program with a handler of its own, which
// gives the terminal back and, once the program goes on, repaints the screen as it knows it:
// blank, since the cells are not drawn through curses. That handler is wrapped: first the bytes
// given are written (normal attributes, the cursor shown, the screen erased), and once the
// program goes on it is sent SIGWINCH: the terminal may have changed its size meanwhile, and
// curses reports a resize even to a wait without a time limit, on which the display draws
// everything again.

#include <cstddef>
#include <string>

namespace host {

// Wraps the handler that curses installed for SIGTSTP, if it did; at most 127 bytes are kept.
void wrapSuspendHandler(int fd, const std::string& beforeStop);
// Puts the handler of curses back.
void unwrapSuspendHandler();

}  // namespace host
