#pragma once
// The standard handles every DOS program is given: 0 input, 1 output, 2 error.

namespace dos {

constexpr int kStandardError = 2;

// The width of the console behind a standard handle, or 0 when the handle leads to a file, a
// pipe or nowhere (then nothing is to be drawn on it in place).
int consoleColumns(int handle);

}  // namespace dos
