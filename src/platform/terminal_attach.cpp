// The real terminal as the PC's screen and keyboard. Kept apart so that programs which attach
// only a headless display do not need the terminal.

#include <string>

#include "host/terminal.h"
#include "pc_machine.h"
#include "platform/pc_display.h"

namespace pc {

bool attachTerminal(std::string& error) {
  std::unique_ptr<host::Display> terminal = host::openTerminal(error);
  if (terminal == nullptr) return false;
  machine::adoptDisplay(std::move(terminal));
  return true;
}

}  // namespace pc
