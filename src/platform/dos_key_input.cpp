// DOS console input without echo (INT 0x21 function 0x08), over the BIOS keyboard.

#include "platform/dos.h"
#include "platform/pc.h"

namespace dos {

// One key, its ASCII code; keys without one (arrows, function keys, Alt combinations) give 0.
uint8_t readKeyNoEcho() {
  pc::Registers registers;
  registers.ax = 0x0000;
  pc::keyboardInterrupt(registers);
  return registers.al();
}

}  // namespace dos
