#pragma once

#include <cstdint>

#include "platform/fixed_text.h"

// Edits text in place in a field of width cells; returns the CommandCode of the ending key.
int16_t editLine(int16_t column, int16_t row, int16_t width, uint8_t attribute, TextSpan text);
