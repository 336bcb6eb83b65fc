#pragma once
// How the include scan cuts a source into the lines it counts: each read takes at most 254
// characters, so a longer line is several pieces. A line ends after a line feed, after a
// carriage return and the line feed that follows it, or after a carriage return alone (as old
// editors write). A UTF-8 byte order mark at the start of a file is not part of its first line.

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr std::size_t kLongestPiece = 254;

// The length of the byte order mark that text starts with: 3, or 0 when there is none.
inline std::size_t byteOrderMarkLength(const char* text, std::size_t size) {
  return size >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF' ? 3 : 0;
}

namespace source_pieces {

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Where the first line feed or carriage return of sixteen bytes is, or 16 when there is none.
inline std::size_t firstLineEnd(const char* text) {
  Bytes16 bytes;
  std::memcpy(&bytes, text, sizeof bytes);
  auto hits = (bytes == '\n') | (bytes == '\r');  // each byte all ones where it is one
  uint64_t halves[2];
  std::memcpy(halves, &hits, sizeof halves);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (halves[0] != 0) return static_cast<std::size_t>(__builtin_ctzll(halves[0])) / 8;
  if (halves[1] != 0) return 8 + static_cast<std::size_t>(__builtin_ctzll(halves[1])) / 8;
  return 16;
#else
  if ((halves[0] | halves[1]) == 0) return 16;
  std::size_t at = 0;
  while (text[at] != '\n' && text[at] != '\r') ++at;
  return at;
#endif
}

// The first line feed or carriage return from at on, or limit. Sources have millions of bytes:
// sixteen are looked at together.
inline std::size_t nextLineEnd(const char* text, std::size_t at, std::size_t limit) {
  for (; at + 16 <= limit; at += 16) {
    std::size_t found = firstLineEnd(text + at);
    if (found < 16) return at + found;
  }
  while (at < limit && text[at] != '\n' && text[at] != '\r') ++at;
  return at;
}

}  // namespace source_pieces

// One past the last byte of the piece that starts at start (start < size). 0 when the text ends
// before the piece is known to end and more of the file may follow (not endOfFile): a carriage
// return last may yet be followed by its line feed.
inline std::size_t pieceEnd(const char* text, std::size_t size, std::size_t start, bool endOfFile) {
  std::size_t room = size - start < kLongestPiece ? size - start : kLongestPiece;
  std::size_t limit = start + room;
  bool full = room == kLongestPiece;
  std::size_t at = source_pieces::nextLineEnd(text, start, limit);
  if (at == limit) return full || endOfFile ? limit : 0;
  if (text[at] == '\n') return at + 1;
  // A carriage return ends the line; its line feed belongs to it while the piece has room.
  if (at + 1 < limit) return text[at + 1] == '\n' ? at + 2 : at + 1;
  return full || endOfFile ? limit : 0;  // the next byte is not read yet
}

// Cuts text into pieces as far as they are known to end, counting them in pieces, and hands
// each piece whose first character after blanks and tabs is '#', 'i' or 'I' (those that may
// hold a directive) to candidate(begin, length, number). Returns the bytes cut.
template <typename Candidate>
std::size_t cutPieces(const char* text, std::size_t size, bool endOfFile, int32_t& pieces,
                      Candidate&& candidate) {
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = pieceEnd(text, size, start, endOfFile);
    if (end == 0) break;
    ++pieces;
    std::size_t first = start;
    while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
    if (first < end && (text[first] == '#' || text[first] == 'i' || text[first] == 'I')) {
      candidate(text + start, end - start, pieces);
    }
    start = end;
  }
  return start;
}
