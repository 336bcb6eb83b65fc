#pragma once
// Reads the emulated colour text buffer (through pc::peekByte) for assertions and for failure
// messages. Rows are addressed with the column count that the BIOS data area reports (the word
// at 0040:004A: 80 in mode 3, 90 on the working screen), unless one is given.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

int bufferColumns();

// count cells from (column, row), following on into the next rows as the buffer does.
std::string screenText(int column, int row, int count, int columns = bufferColumns());
// Their attributes as hex bytes separated by spaces: "70 70 74".
std::string screenAttributes(int column, int row, int count, int columns = bufferColumns());
// A rectangle as text (bytes outside printable ASCII as '.') and then as attribute hex, with row
// numbers, for failure messages.
std::string screenDump(int column, int row, int width, int height, int columns = bufferColumns());
// The whole 32 KB buffer, to show that a write changed nothing, or exactly what it changed.
std::vector<uint8_t> textBufferBytes();

// The cells from (column, row) hold exactly these characters.
::testing::AssertionResult rowTextIs(int column, int row, const std::string& expected);
// count cells from (column, row) all have this attribute.
::testing::AssertionResult rowAttributesAre(int column, int row, int count, uint8_t attribute);
