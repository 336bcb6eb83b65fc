#include "generate/source_pieces.h"

#include <cstring>

std::size_t byteOrderMarkLength(const char* text, std::size_t size) {
  bool mark = size >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF';
  return mark ? 3 : 0;
}

std::size_t pieceEnd(const char* text, std::size_t size, std::size_t start, bool endOfFile) {
  std::size_t room = size - start < kLongestPiece ? size - start : kLongestPiece;
  std::size_t limit = start + room;
  bool full = room == kLongestPiece;
  // Sources have millions of bytes: two searches for the line ends beat a look at every byte.
  const char* begin = text + start;
  const char* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', room));
  std::size_t before = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - begin) : room;
  const char* carriageReturn = static_cast<const char*>(std::memchr(begin, '\r', before));
  if (carriageReturn != nullptr) {
    // It ends the line; its line feed belongs to it while the piece has room.
    std::size_t at = static_cast<std::size_t>(carriageReturn - text);
    if (at + 1 < limit) return text[at + 1] == '\n' ? at + 2 : at + 1;
    return full || endOfFile ? limit : 0;  // the next byte is not read yet
  }
  if (lineFeed != nullptr) return static_cast<std::size_t>(lineFeed - text) + 1;
  return full || endOfFile ? limit : 0;
}
