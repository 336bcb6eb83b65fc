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

// The line feeds and the carriage returns of the 64 bytes from text, one bit each (bit i for
// text[i]).
inline void lineEndBits(const char* text, uint64_t& feeds, uint64_t& returns) {
  feeds = 0;
  returns = 0;
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i carriage = _mm_set1_epi8('\r');
  const __m128i* parts = reinterpret_cast<const __m128i*>(text);
  auto bits = [](__m128i hits, int part) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hits))) << (16 * part);
  };
  __m128i bytes0 = _mm_loadu_si128(parts);
  __m128i bytes1 = _mm_loadu_si128(parts + 1);
  __m128i bytes2 = _mm_loadu_si128(parts + 2);
  __m128i bytes3 = _mm_loadu_si128(parts + 3);
  feeds = bits(_mm_cmpeq_epi8(bytes0, feed), 0) | bits(_mm_cmpeq_epi8(bytes1, feed), 1) |
          bits(_mm_cmpeq_epi8(bytes2, feed), 2) | bits(_mm_cmpeq_epi8(bytes3, feed), 3);
  returns = bits(_mm_cmpeq_epi8(bytes0, carriage), 0) | bits(_mm_cmpeq_epi8(bytes1, carriage), 1) |
            bits(_mm_cmpeq_epi8(bytes2, carriage), 2) | bits(_mm_cmpeq_epi8(bytes3, carriage), 3);
#else
  for (int i = 0; i < 64; ++i) {
    if (text[i] == '\n') feeds |= uint64_t{1} << i;
    if (text[i] == '\r') returns |= uint64_t{1} << i;
  }
#endif
}

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The first character past blanks of a piece that may hold a directive of either kind.
inline bool mayBeginDirective(char c) { return c == '#' || (c | 0x20) == 'i'; }

// Whether the three bytes from at are "inc" in any case of the letters: an assembler include
// begins so. Only 'I', 'N' and 'C' fold to these with the case bit.
inline bool beginsInc(const char* at) {
  return (at[0] | 0x20) == 'i' && (at[1] | 0x20) == 'n' && (at[2] | 0x20) == 'c';
}

// Whether a piece may hold a directive of either kind: its first character past blanks is '#',
// or it goes on with "inc" (any case). Every directive's piece is one, and few others are.
inline bool mayHoldDirective(const char* piece, std::size_t length) {
  std::size_t first = 0;
  while (first < length && isBlank(piece[first])) ++first;
  if (first == length) return false;
  if (piece[first] == '#') return true;
  return length - first >= 3 && beginsInc(piece + first);
}

// Of the lines that start at starts, where the first character past blanks lies (a line end
// for a line of blanks), in bits; reachesEnd tells that blanks from a start fill the rest of
// the bits. Each start is a block's first byte or follows a line end, which is no blank, so no
// two starts lie in one run of blanks: adding a start to its run carries past the run's end.
inline uint64_t firstsPastBlanks(uint64_t starts, uint64_t blanks, bool& reachesEnd) {
  uint64_t carried = blanks + (starts & blanks);
  reachesEnd = carried < blanks;
  return (carried & ~blanks) | (starts & ~blanks);
}

// What cutShortLines needs of 64 bytes, one bit each (bit i for text[i]).
struct BlockBits {
  uint64_t ends = 0;     // the last byte of a line: a line feed, or a carriage return without one
  uint64_t starts = 0;   // the first byte of a line; bit 0 also for a line begun before the block
  uint64_t hits = 0;     // a line's first character past blanks that may begin a directive
  int64_t endCount = 0;  // the bits of ends
};

// The rest of a block's bits from its line ends, blanks and marks (mayBeginDirective); leading
// tells that a line begins with the block or only blanks of it lie before the block, and then
// the same of the next block.
inline void finishBlockBits(uint64_t ends, uint64_t blanks, uint64_t marks, bool& leading,
                            BlockBits& bits) {
  bits.ends = ends;
  bits.starts = (ends << 1) | uint64_t{leading};
  bool blanksToEnd = false;
  bits.hits = firstsPastBlanks(bits.starts, blanks, blanksToEnd) & marks;
  leading = ends >> 63 != 0 || blanksToEnd;
}

// The bits of count blocks of 64 bytes from text, into bits[0] to bits[count - 1]; text[64 *
// count] is looked at too (the line feed that may follow a carriage return last). leading: as
// finishBlockBits, before the first block and after the last. With AVX2 where the processor has
// it, 16 bytes at a time with SSE2 otherwise, byte by byte elsewhere.
// Returns whether the blocks are plain: each has a line end and none a hit.
bool classifyBlocks(const char* text, std::size_t count, bool& leading, BlockBits* bits);
// The same byte by byte, and 16 bytes at a time where SSE2 is there (as byte by byte
// otherwise): for the comparison with classifyBlocks.
bool classifyBlocksBytewise(const char* text, std::size_t count, bool& leading, BlockBits* bits);
bool classifyBlocksSse2(const char* text, std::size_t count, bool& leading, BlockBits* bits);

// Groups of blocks in which no line may hold a directive are only counted: those in which no
// byte is a '#' or a carriage return without its line feed, no "inc" begins (any case), and
// each line ends within 254 characters. Plain lines are most of a source, and these are few
// bytes to test.
constexpr std::size_t kPlainGroupBlocks = 4;
constexpr std::size_t kPlainGroupBytes = 64 * kPlainGroupBlocks;

// The ways of testing groups: AVX-512 or AVX2 where the processor has it, SSE2 on any x86-64,
// byte by byte elsewhere.
enum class PlainWay { kBytewise, kSse2, kAvx2, kAvx512 };

// Whether this processor can test groups that way.
bool canTestGroups(PlainWay way);

// A group that only lines which may hold a directive kept from being plain (no carriage return
// stops it, and its lines are within 254 characters): its line feeds, by which it is cut.
struct MarkedGroup {
  bool known = false;
  uint64_t feeds[kPlainGroupBlocks] = {};
};

// Takes plain groups one after another from base, while a group and the two bytes after it lie
// within the text, its first line counted from start (the piece under way, start <= base, of
// blanks and plain characters before base) and a line feed in it: counts their lines into pieces,
// moves start past the last line feed taken, and returns where it stopped (base when it took
// none); marked tells of the group there. The best way the processor has, or the way given.
std::size_t takePlainGroups(const char* text, std::size_t size, std::size_t base,
                            std::size_t& start, int64_t& pieces, MarkedGroup& marked);
std::size_t takePlainGroupsWay(PlainWay way, const char* text, std::size_t size, std::size_t base,
                               std::size_t& start, int64_t& pieces, MarkedGroup& marked);

// Whether a block is plain (see classifyBlocks).
inline bool plainBlock(const BlockBits& bits) { return bits.ends != 0 && bits.hits == 0; }

// The bits set in bits, without the library call that the builtin becomes on a processor that
// may lack the instruction.
inline int64_t bitCount(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int64_t>((bits * 0x0101010101010101u) >> 56);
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
      uint64_t feeds = 0;
      uint64_t returns = 0;
      lineEndBits(text_ + at, feeds, returns);
      ends_ = feeds | returns;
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

namespace source_pieces {

// Cuts a marked group at base by its line feeds (see MarkedGroup): hands each line on whose first
// character past blanks may begin a directive. Then, of the piece under way at the group's end:
// leading, whether only blanks of it lie in the group, and wanted, whether its first character
// there may begin a directive.
template <typename Candidate>
void cutMarkedGroup(const char* text, std::size_t base, const uint64_t* feeds, std::size_t& start,
                    int64_t& pieces, bool& leading, bool& wanted, Candidate& candidate) {
  for (std::size_t block = 0; block < kPlainGroupBlocks; ++block) {
    for (uint64_t bits = feeds[block]; bits != 0; bits &= bits - 1) {
      std::size_t end = base + 64 * block + static_cast<std::size_t>(__builtin_ctzll(bits)) + 1;
      ++pieces;
      std::size_t first = start;
      while (isBlank(text[first])) ++first;  // the line feed ends the blanks
      if (mayBeginDirective(text[first])) candidate(text + start, end - start, pieces);
      start = end;
    }
  }
  std::size_t groupEnd = base + kPlainGroupBytes;
  std::size_t first = start;
  while (first < groupEnd && isBlank(text[first])) ++first;
  leading = first == groupEnd;
  wanted = !leading && mayBeginDirective(text[first]);
}

// cutPieces through lines that end within 254 characters, 64 bytes at a time: the line ends,
// blanks and marks of a block are found together, and the first characters past blanks of its
// lines from them, so that no byte is looked at alone but those of a candidate; plain groups
// (takePlainGroups) are only counted, with no candidate waiting for its end. Goes on from the
// piece under way at pieceStart while a block and the byte after it lie within the text, and
// stops before a block in which a piece would be cut at 254 characters; returns where it
// stopped, pieceStart then being the piece under way there.
template <typename Candidate>
std::size_t cutShortLines(const char* text, std::size_t size, std::size_t& pieceStart,
                          int64_t& pieceCount, Candidate& candidate) {
  constexpr std::size_t kBlocksAtOnce = kPlainGroupBlocks;  // as the group that was not plain
  BlockBits blocks[kBlocksAtOnce];
  std::size_t start = pieceStart;  // kept here, not where a candidate may write
  int64_t pieces = pieceCount;
  std::size_t base = start;
  bool leading = true;  // the piece under way has nothing but blanks before base
  bool wanted = false;  // the piece under way may hold a directive: handed on once it ends
  std::size_t looked = 0;
  for (; base + 64 < size; base += 64, ++looked) {
    if (looked % kBlocksAtOnce == 0) {
      MarkedGroup marked;
      std::size_t taken = wanted ? base : takePlainGroups(text, size, base, start, pieces, marked);
      if (marked.known) {  // the group lies within the text
        cutMarkedGroup(text, taken, marked.feeds, start, pieces, leading, wanted, candidate);
        base = taken + kPlainGroupBytes - 64;
        looked = kBlocksAtOnce - 1;  // the next block is looked at anew
        continue;
      }
      if (taken != base) {
        base = taken;
        if (base + 64 >= size) break;
        // The piece under way began after a line feed: leading if only blanks lie before base.
        std::size_t first = base;
        while (first > start && isBlank(text[first - 1])) --first;
        leading = first == start;
      }
      std::size_t whole = (size - base - 1) / 64;
      std::size_t count = whole < kBlocksAtOnce ? whole : kBlocksAtOnce;
      // Plain blocks only count lines, unless the first line is too long or is to be handed on:
      // the others end within two blocks of their start.
      if (classifyBlocks(text + base, count, leading, blocks) && !wanted &&
          base + static_cast<std::size_t>(__builtin_ctzll(blocks[0].ends)) + 1 - start <=
              kLongestPiece) {
        for (std::size_t i = 0; i < count; ++i) pieces += blocks[i].endCount;
        base += 64 * (count - 1);
        start = base + 64 - static_cast<std::size_t>(__builtin_clzll(blocks[count - 1].ends));
        looked = kBlocksAtOnce - 1;  // the next block is looked at anew
        continue;
      }
    }
    const BlockBits& bits = blocks[looked % kBlocksAtOnce];
    uint64_t ends = bits.ends;
    std::size_t firstEnd = ends == 0 ? 0 : base + static_cast<std::size_t>(__builtin_ctzll(ends));
    if (ends == 0 ? base + 64 - start >= kLongestPiece : firstEnd + 1 - start > kLongestPiece) {
      break;
    }
    if (wanted && ends != 0) {
      candidate(text + start, firstEnd + 1 - start, pieces + 1);
      wanted = false;
    }
    uint64_t starts = bits.starts;  // bit 0: the piece under way
    uint64_t hits = bits.hits;
    while (hits != 0) {
      unsigned first = static_cast<unsigned>(__builtin_ctzll(hits));
      hits &= hits - 1;
      uint64_t after = ends & (~uint64_t{0} << first);
      if (after == 0) {
        wanted = true;  // the piece goes on into the next block
        continue;
      }
      // The line's start: the last start at or before its first character.
      uint64_t startsUpTo = starts & (first == 63 ? ~uint64_t{0} : (uint64_t{2} << first) - 1);
      unsigned bit = 63u - static_cast<unsigned>(__builtin_clzll(startsUpTo));
      std::size_t lineStart = bit == 0 ? start : base + bit;
      std::size_t end = base + static_cast<std::size_t>(__builtin_ctzll(after)) + 1;
      uint64_t before = ends & ((uint64_t{1} << bit) - 1);
      candidate(text + lineStart, end - lineStart, pieces + 1 + bitCount(before));
    }
    if (ends != 0) {
      pieces += bits.endCount;
      start = base + 64 - static_cast<std::size_t>(__builtin_clzll(ends));
    }
  }
  pieceStart = start;
  pieceCount = pieces;
  return base;
}

}  // namespace source_pieces

// Cuts text into pieces as far as they are known to end, counting them in pieces, and hands
// each piece that may hold a directive (mayHoldDirective) to candidate(begin, length, number).
// Returns the bytes cut. Lines that end within 254 characters are cut a block at a time, or a
// group of blocks at a time where none may hold a directive; a longer line, and the text's last
// bytes, piece by piece.
template <typename Candidate>
std::size_t cutPieces(const char* text, std::size_t size, bool endOfFile, int64_t& pieces,
                      Candidate&& candidate) {
  auto handOn = [&candidate](const char* piece, std::size_t length, int64_t number) {
    if (source_pieces::mayHoldDirective(piece, length)) candidate(piece, length, number);
  };
  source_pieces::LineEnds ends(text, size);
  std::size_t start = 0;
  while (start < size) {
    std::size_t stopped = source_pieces::cutShortLines(text, size, start, pieces, handOn);
    while (start < size && start < stopped + 64) {
      std::size_t end = pieceEndWith(ends, text, size, start, endOfFile);
      if (end == 0) return start;
      ++pieces;
      std::size_t first = start;
      while (first < end && source_pieces::isBlank(text[first])) ++first;
      if (first < end && source_pieces::mayBeginDirective(text[first])) {
        handOn(text + start, end - start, pieces);
      }
      start = end;
    }
  }
  return start;
}
