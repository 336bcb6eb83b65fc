#pragma once
// The 90 by 50 colour text screen and its cells.

#include <cstdint>

struct TextScreen {
  int16_t columns = 80;  // cells per row used for addressing
};

extern TextScreen textScreen;
extern uint8_t currentAttribute;  // initially 0x70

// Puts the two back to their initial values.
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
