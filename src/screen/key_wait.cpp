#include "screen/key_wait.h"

#include "platform/letter_case.h"
#include "platform/pc.h"

namespace {

char readKeyCharacter() {
  pc::Registers registers;
  registers.ax = 0x0000;  // read a key, waiting for one
  pc::keyboardInterrupt(registers);
  return static_cast<char>(registers.al());
}

}  // namespace

void waitForAnyKey() { readKeyCharacter(); }

bool waitForYesOrNo() {
  for (;;) {
    char answer = upperLetter(readKeyCharacter());
    if (answer == 'Y' || answer == 'N') return answer == 'Y';
  }
}
