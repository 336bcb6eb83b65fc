// The BIOS keyboard service (INT 0x16) over the keys of the attached display.

#include <cstdio>
#include <cstdlib>

#include "host/display.h"
#include "pc_machine.h"
#include "platform/pc.h"

namespace pc::machine {

namespace {

constexpr uint8_t kShiftFlags = 0x17;  // BIOS data area byte
// A key test that finds nothing waits this long, so that a polling loop does not spin.
constexpr int kKeyTestWaitMs = 20;

// All that the keyboard service keeps between calls.
struct KeyboardState {
  // The key that a key test has seen and a key read has not yet taken. Keys behind it wait in
  // the display's own input.
  bool keyWaiting = false;
  host::KeyPress waitingKey;
  // The program gave its time up until the user did something: the key test that follows
  // finds what came without waiting again.
  bool idleWaitEnded = false;
};
KeyboardState state;

// Returns true when a key is waiting, after at most timeoutMs (negative: without limit).
// Without limit, untilMouse ends the wait at a mouse event too.
bool awaitKey(int timeoutMs, bool untilMouse = false) {
  if (state.keyWaiting) return true;
  host::Display* keys = display();
  if (keys == nullptr) {
    if (timeoutMs >= 0) return false;
    std::fputs("emulated PC: a key read waits, but no display is attached\n", stderr);
    std::abort();
  }
  for (;;) {
    switch (keys->waitKey(timeoutMs, state.waitingKey)) {
      case host::KeyWait::kKey:
        state.keyWaiting = true;
        return true;
      case host::KeyWait::kEndOfInput:
        endOfInput();
      case host::KeyWait::kMouse:
        // A key test ends here, so that a program polling both sees the mouse at once; a key
        // read waits on.
        collectMouseEvents();
        if (timeoutMs >= 0 || untilMouse) return false;
        break;
      case host::KeyWait::kTimeout:
        if (timeoutMs >= 0) return false;
        break;
    }
  }
}

}  // namespace

void resetKeyboard() { state = KeyboardState{}; }

}  // namespace pc::machine

namespace pc {

void keyboardInterrupt(Registers& registers) {
  using namespace machine;
  switch (registers.ah()) {
    case 0x00:  // read a key, waiting for one
      presentPending();
      awaitKey(-1);
      state.keyWaiting = false;
      registers.ax = state.waitingKey.biosKey;
      biosData[kShiftFlags] =
          static_cast<uint8_t>(state.waitingKey.alt ? biosData[kShiftFlags] | kAltHeld
                                                    : biosData[kShiftFlags] & ~kAltHeld);
      break;
    case 0x01:  // is a key waiting? (it stays waiting)
      presentPending();
      registers.zero = state.idleWaitEnded ? !state.keyWaiting : !awaitKey(kKeyTestWaitMs);
      state.idleWaitEnded = false;
      if (!registers.zero) registers.ax = state.waitingKey.biosKey;
      break;
    case 0x02:  // shift flags
      registers.ax = word(registers.ah(), biosData[kShiftFlags]);
      break;
    default:
      break;
  }
}

void multiplexInterrupt(Registers& registers) {
  using namespace machine;
  if (registers.ax != 0x1680) return;
  presentPending();
  if (display() != nullptr) awaitKey(-1, true);
  state.idleWaitEnded = true;
  registers.ax = word(registers.ah(), 0);
}

}  // namespace pc
