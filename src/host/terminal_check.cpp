/*
 * Checks the cheapest conditions first and returns the message of the first one that fails. The
 * terminfo entry is loaded just long enough to look up cup.
 */
#include "host/terminal_check.h"

#include <unistd.h>

#include "host/curses_wide.h"
// term.h comes last: it defines macros named after capabilities (lines, columns, ...).
#include <term.h>

namespace host {

std::string terminalProblem(const std::string& terminalType) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return "standard input and output must be a terminal";
  }
  if (terminalType.empty()) {
    return "TERM is not set; set it to the type of your terminal, such as xterm-256color";
  }
  int status = 0;
  // With a status pointer given, setupterm returns an error instead of printing a message and
  // ending the program.
  if (setupterm(terminalType.c_str(), STDOUT_FILENO, &status) != OK) {
    if (status == -1) return "the terminal database (terminfo) cannot be found";
    return "unknown terminal type \"" + terminalType +
           "\" (TERM); set TERM to the type of your terminal, such as xterm-256color";
  }
  const char* cursorAddress = tigetstr("cup");
  bool placesCursor =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
  // Comes after the test of cursorAddress, since that string belongs to the entry freed here.
  del_curterm(cur_term);
  if (!placesCursor) {
    return "the terminal type \"" + terminalType +
           "\" (TERM) cannot place the cursor; TRELVAN needs a full-screen terminal, such as "
           "xterm-256color";
  }
  return "";
}

}  // namespace host
