#pragma once
// The real terminal as a Display, through ncursesw.

#include <memory>
#include <string>

#include "host/display.h"

namespace host {

// Opens the terminal of stdin/stdout. On failure returns nullptr with a message for stderr and
// leaves the terminal untouched. Destroying the display restores the terminal as it was.
std::unique_ptr<Display> openTerminal(std::string& error);

}  // namespace host
