#pragma once
// How the include scan cuts a source into the lines it counts: each read takes at most 254
// characters, so a longer line is several pieces. A line ends after a line feed, after a
// carriage return and the line feed that follows it, or after a carriage return alone (as old
// editors write). A UTF-8 byte order mark at the start of a file is not part of its first line.

#include <cstddef>

constexpr std::size_t kLongestPiece = 254;

// The length of the byte order mark that text starts with: 3, or 0 when there is none.
std::size_t byteOrderMarkLength(const char* text, std::size_t size);

// One past the last byte of the piece that starts at start (start < size). 0 when the text ends
// before the piece is known to end and more of the file may follow (not endOfFile): a carriage
// return last may yet be followed by its line feed.
std::size_t pieceEnd(const char* text, std::size_t size, std::size_t start, bool endOfFile);
