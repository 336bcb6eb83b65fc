#pragma once
// A rectangle of screen cells: where a box or frame is drawn, and whether a click falls in it.

#include <cstdint>

struct ScreenBox {
  int16_t column, row, width, height;
  bool holds(int16_t x, int16_t y) const {
    return x >= column && x < column + width && y >= row && y < row + height;
  }
};
