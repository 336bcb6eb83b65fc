#pragma once
// Text with colour escapes: a back-quote and two hexadecimal digits set the attribute.
//
// Escapes are read in the format text only, which is always one of the tool's own texts. What a
// conversion produces (a name, a setting, a count) is drawn literally, so that a back-quote in a
// DOS name or a value shows as a back-quote and takes exactly its one cell. The digits of an
// escape may come from a conversion right after the back-quote ("`%02x"), for a colour chosen at
// run time.

#include <cstdint>

#include "platform/fixed_text.h"

void printAt(int16_t column, int16_t row, const char* format, ...) TRELVAN_PRINTF(3, 4);
// One of the tool's own texts with its escapes and no conversions (a caption, a button label).
void printColourText(int16_t column, int16_t row, const char* text);
void hRun(int16_t column, int16_t row, int16_t count, uint8_t character, uint8_t attribute);
void vRun(int16_t column, int16_t row, int16_t count, uint8_t character, uint8_t attribute);
