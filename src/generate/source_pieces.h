#pragma once
// How the include scan cuts a source into the lines it counts: each read takes at most 254
// characters, so a longer line is several pieces. A line ends after a line feed, after a
// carriage return and the line feed that follows it, or after a carriage return alone (as old
// editors write). A UTF-8 byte order mark at the start of a file is not part of its first line.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The line ends of a text in order, found 64 bytes at a time: one look serves the next line or
// two, where a search from each line's start would look at its bytes again.
class LineEnds {
 public:
  LineEnds(const char* text, std::size_t size) : text_(text), size_(size) {}

  // The first line feed or carriage return from at on, or limit (at <= limit <= size).
  std::size_t next(std::size_t at, std::size_t limit) {
#if defined(__SSE2__)
    for (;;) {
      if (at >= limit) return limit;
      if (at < base_ || at >= base_ + 64) look(at);
      uint64_t ahead = ends_ & (~uint64_t{0} << (at - base_));
      if (ahead != 0) {
        std::size_t found = base_ + static_cast<std::size_t>(__builtin_ctzll(ahead));
        return found < limit ? found : limit;
      }
      at = base_ + 64;
    }
#else
    return nextLineEnd(text_, at, limit);
#endif
  }

 private:
#if defined(__SSE2__)
  // The line ends of the 64 bytes from at (fewer at the end of the text), one bit each.
  void look(std::size_t at) {
    base_ = at;
    ends_ = 0;
    if (size_ - at >= 64) {
      const __m128i feed = _mm_set1_epi8('\n');
      const __m128i carriage = _mm_set1_epi8('\r');
      for (int part = 0; part < 4; ++part) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_ + at + 16 * part));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, feed), _mm_cmpeq_epi8(bytes, carriage));
        ends_ |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hits)))
                 << (16 * part);
      }
      return;
    }
    for (std::size_t i = 0; at + i < size_; ++i) {
      if (text_[at + i] == '\n' || text_[at + i] == '\r') ends_ |= uint64_t{1} << i;
    }
  }

  std::size_t base_ = SIZE_MAX - 64;  // the bytes looked at last: none yet
  uint64_t ends_ = 0;
#endif
  const char* text_;
  std::size_t size_;
};

}  // namespace source_pieces

// pieceEnd with the line ends of text found by ends.
inline std::size_t pieceEndWith(source_pieces::LineEnds& ends, const char* text, std::size_t size,
                                std::size_t start, bool endOfFile) {
  std::size_t room = size - start < kLongestPiece ? size - start : kLongestPiece;
  std::size_t limit = start + room;
  bool full = room == kLongestPiece;
  std::size_t at = ends.next(start, limit);
  if (at == limit) return full || endOfFile ? limit : 0;
  if (text[at] == '\n') return at + 1;
  // A carriage return ends the line; its line feed belongs to it while the piece has room.
  if (at + 1 < limit) return text[at + 1] == '\n' ? at + 2 : at + 1;
  return full || endOfFile ? limit : 0;  // the next byte is not read yet
}

// One past the last byte of the piece that starts at start (start < size). 0 when the text ends
// before the piece is known to end and more of the file may follow (not endOfFile): a carriage
// return last may yet be followed by its line feed.
inline std::size_t pieceEnd(const char* text, std::size_t size, std::size_t start, bool endOfFile) {
  source_pieces::LineEnds ends(text, size);
  return pieceEndWith(ends, text, size, start, endOfFile);
}

// Cuts text into pieces as far as they are known to end, counting them in pieces, and hands
// each piece whose first character after blanks and tabs is '#', 'i' or 'I' (those that may
// hold a directive) to candidate(begin, length, number). Returns the bytes cut.
template <typename Candidate>
std::size_t cutPieces(const char* text, std::size_t size, bool endOfFile, int64_t& pieces,
                      Candidate&& candidate) {
  source_pieces::LineEnds ends(text, size);
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = pieceEndWith(ends, text, size, start, endOfFile);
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
