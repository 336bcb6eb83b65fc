#pragma once
// The 90 by 50 colour text screen and its cells.

#include <cstdint>

// All that this module keeps between calls.
struct TextScreen {
  int16_t columns = 80;             // cells per row used for addressing
  uint8_t currentAttribute = 0x70;  // of the frames drawn next, and where a text starts
};

extern TextScreen textScreen;

// Puts it back to its initial value.
void resetTextScreen();

void setupDisplay(
    int16_t modeType);  // 4: the 90 x 50 working mode (with widenTo90Columns); 1: exit
void widenTo90Columns();
void putCell(int16_t column, int16_t row, uint8_t character, uint8_t attribute);
void putAttribute(int16_t column, int16_t row, uint8_t attribute);
uint8_t getCellChar(int16_t column, int16_t row);
uint8_t getCellAttribute(int16_t column, int16_t row);
void setCursor(int16_t column, int16_t row);
void hideCursor();
void waitRetrace();
