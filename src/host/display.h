#pragma once
// A display for a PC text page: shows cells of code page 437 characters and PC attribute bytes,
// places the cursor, rings the bell and delivers keys as BIOS key words. The terminal is one;
// the headless display of the tests is another.

#include <cstdint>

namespace host {

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

struct KeyPress {
  uint16_t biosKey = 0;  // scan code in the high byte, ASCII in the low byte
  bool alt = false;
};

enum class KeyWait { kKey, kTimeout, kEndOfInput };

class Display {
 public:
  virtual ~Display() = default;
  // cells holds rows x columns cells, row after row; a cursor outside the page is hidden.
  virtual void present(const TextCell* cells, int columns, int rows, int cursorColumn,
                       int cursorRow) = 0;
  // Waits at most timeoutMs (negative: without limit) for a key.
  virtual KeyWait waitKey(int timeoutMs, KeyPress& key) = 0;
  virtual void bell() = 0;
};

}  // namespace host
