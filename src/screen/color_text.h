#pragma once
// Text with colour escapes: a back-quote and two hexadecimal digits set the attribute.

#include <cstdint>

#include "platform/fixed_text.h"

void printAt(int16_t column, int16_t row, const char* format, ...) TRELVAN_PRINTF(3, 4);
void hRun(int16_t column, int16_t row, int16_t count, uint8_t character, uint8_t attribute);
void vRun(int16_t column, int16_t row, int16_t count, uint8_t character, uint8_t attribute);
