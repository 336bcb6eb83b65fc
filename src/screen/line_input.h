#pragma once

#include <cstdint>

#include "platform/fixed_text.h"

// How an edit ends. The main loop's commands for these keys share the numbers (command_code.h).
enum LineInputEnd : int16_t {
  NextPanel = 2,  // Tab: the text is stored
  Choose = 3,     // Enter: the text is stored
  Escape = 14,    // Esc: the text is left as it was
};

// Edits text in place in a field of width cells; returns how the edit ended.
int16_t editLine(int16_t column, int16_t row, int16_t width, uint8_t attribute, TextSpan text);
