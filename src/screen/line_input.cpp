#include "screen/line_input.h"

#include <cstring>

#include "platform/letter_case.h"
#include "platform/pc.h"
#include "screen/colour_text.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t kEscapeKey = 27;
constexpr uint8_t kBackspaceKey = 8;
constexpr uint8_t kTabKey = 9;
constexpr uint8_t kEnterKey = 13;
constexpr int16_t kEditCapacity = 255;

// Polls the BIOS until a key waits, then takes it; only its ASCII code matters here.
uint8_t readKeyAscii() {
  pc::Registers registers;
  do {
    registers = pc::Registers{};
    registers.ax = 0x0100;
    pc::keyboardInterrupt(registers);
  } while (registers.zero);
  registers = pc::Registers{};
  registers.ax = 0x0000;
  pc::keyboardInterrupt(registers);
  return registers.al();
}

bool isPrintable(uint8_t key) { return key >= 32 && key <= 126; }

struct Field {
  int16_t column;
  int16_t row;
  int16_t width;
  char text[kEditCapacity + 1];
  int16_t length;

  // A text longer than the field (a long name from the configuration) shows its first cells
  // only: nothing is drawn past the field, where no window would put the screen back.
  int16_t shown() const { return length < width ? length : width; }

  void drawIn(uint8_t attribute, int16_t cells) const {
    printAt(column, row, "`%02x%-*.*s", attribute, cells, cells, text);
    setCursor(static_cast<int16_t>(column + shown()), row);
  }
};

int16_t editField(int16_t column, int16_t row, int16_t width, uint8_t attribute, TextSpan text) {
  Field field{column, row, width, {}, 0};
  int16_t lastDrawn = -1;
  // The field is full at its width, or earlier where the caller's text could not hold more.
  int16_t full = width;
  if (full > kEditCapacity) full = kEditCapacity;
  if (full > 0 && static_cast<std::size_t>(full) > text.capacity()) {
    full = static_cast<int16_t>(text.capacity());
  }

  uint8_t key = 0;
  bool haveKey = false;
  if (!text.empty()) {
    // A proposed text: shown as it stands; the first printable key replaces it.
    std::size_t proposed = text.length();
    if (proposed > kEditCapacity) proposed = kEditCapacity;
    std::memcpy(field.text, text.c_str(), proposed);
    field.length = static_cast<int16_t>(proposed);
    field.drawIn(palette().lineInput.proposed, field.shown());
    key = readKeyAscii();
    if (isPrintable(key)) {
      field.text[0] = '\0';
      field.length = 0;
    }
    field.drawIn(attribute, width);
    haveKey = true;
  }

  for (;;) {
    if (!haveKey) {
      if (field.length != lastDrawn) field.drawIn(attribute, width);
      key = readKeyAscii();
    }
    haveKey = false;
    lastDrawn = field.length;
    switch (key) {
      case kEscapeKey:
        return Escape;
      case kBackspaceKey:
        if (field.length > 0) field.text[--field.length] = '\0';
        break;
      case kTabKey:
        text.assign(field.text);
        return NextPanel;
      case kEnterKey:
        text.assign(field.text);
        return Choose;
      default:
        if (field.length >= full) {  // a key on a full field accepts it, as Enter does
          text.assign(field.text);
          return Choose;
        }
        if (isPrintable(key)) {
          field.text[field.length++] = upperLetter(static_cast<char>(key));
          field.text[field.length] = '\0';
        }
        break;
    }
  }
}

}  // namespace

int16_t editLine(int16_t column, int16_t row, int16_t width, uint8_t attribute, TextSpan text) {
  if (width < 0) width = 0;
  // The field is what the user works in while it is edited (unless a window holds it).
  ScreenBox before = windowState.windowStack.focusBelow;
  setFocusBelowWindows({column, row, width, 1});
  int16_t result = editField(column, row, width, attribute, text);
  setFocusBelowWindows(before);
  return result;
}
