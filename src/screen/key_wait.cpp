#include "screen/key_wait.h"

#include "platform/letter_case.h"
#include "platform/pc.h"
#include "screen/mouse_input.h"

namespace {

char readKeyCharacter() {
  pc::Registers registers;
  registers.ax = 0x0000;  // read a key, waiting for one
  pc::keyboardInterrupt(registers);
  return static_cast<char>(registers.al());
}

}  // namespace

void waitForAnyKey() { readKeyCharacter(); }

void waitForKeyOrClick() {
  for (;;) {
    pc::Registers test;
    test.ax = 0x0100;  // is a key waiting? waits briefly when none is
    pc::keyboardInterrupt(test);
    if (!test.zero) {
      readKeyCharacter();
      return;
    }
    MouseClick click;
    if (takeClick(click)) return;
  }
}

bool waitForYesOrNo() {
  for (;;) {
    char answer = upperLetter(readKeyCharacter());
    if (answer == 'Y' || answer == 'N') return answer == 'Y';
  }
}
