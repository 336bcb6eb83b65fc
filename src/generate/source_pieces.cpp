/*
 * Finds line ends and possible include directives in source text many bytes at a time.
 * takePlainGroups runs over whole groups of ordinary lines, adding to pieces and moving start, and
 * returns the base of the first group it could not take, which is left to the caller.
 * classifyBlocks gives the bits of each 64-byte block instead, with leading carrying the state of
 * an unfinished line from block to block. Both choose among versions for different instruction
 * sets at run time. They read a little past the bytes they judge: one byte for blocks, two for
 * groups.
 */
#include "generate/source_pieces.h"

#include <initializer_list>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The code under this macro needs the x86 intrinsics, the target attribute and
// __builtin_cpu_supports, hence the test for the compiler as well as the processor.
#define SOURCE_PIECES_AVX2 1
#endif

namespace source_pieces {

// A line's start and its first character past blanks followed byte by byte, not by the bits.
bool classifyBlocksBytewise(const char* text, std::size_t count, bool& leading, BlockBits* bits) {
  bool plain = true;
  for (std::size_t block = 0; block < count; ++block) {
    const char* bytes = text + 64 * block;
    BlockBits& out = bits[block];
    out = BlockBits{};
    bool beforeFirst = leading;  // no character past blanks yet on the line under way
    for (int i = 0; i < 64; ++i) {
      uint64_t bit = uint64_t{1} << i;
      // Bit 0 counts as a start whenever leading is set, even if the line began in the block
      // before and has had only blanks so far. Further on, a start is the byte after an end: an
      // end at bit 9 makes bit 10 a start.
      bool startsLine = i == 0 ? leading : (out.ends & (bit >> 1)) != 0;
      if (startsLine) {
        out.starts |= bit;
        beforeFirst = true;
      }
      // A CR LF pair ends at its line feed, while a lone carriage return is an end itself. For
      // byte 63 this looks at the first byte past the block, so one byte after the last block must
      // be readable.
      if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n')) out.ends |= bit;
      if (beforeFirst && !isBlank(bytes[i])) {
        if (mayBeginDirective(bytes[i])) out.hits |= bit;
        beforeFirst = false;
      }
    }
    out.endCount = bitCount(out.ends);
    // An end in the last byte needs its own test: it is no blank and has cleared beforeFirst, yet
    // the next block opens a new line. When the block closes with a line feed and two spaces,
    // beforeFirst carries the state over.
    leading = (out.ends >> 63) != 0 || beforeFirst;
    // With an end in every block, neighbouring ends are at most 127 bytes apart: byte 0 of one
    // block and byte 63 of the next. A single block without an end, or with a hit, makes the whole
    // run not plain.
    plain = plain && out.ends != 0 && out.hits == 0;
  }
  return plain;
}

// Collects three masks for each block, 16 bytes at a time, and leaves it to finishBlockBits to
// combine them with leading. The blocks must go through in order, since each takes leading as the
// one before left it.
bool classifyBlocksSse2(const char* text, std::size_t count, bool& leading, BlockBits* bits) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i carriage = _mm_set1_epi8('\r');
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i lowerI = _mm_set1_epi8('i');
  const __m128i caseBit = _mm_set1_epi8(0x20);
  bool plain = true;
  for (std::size_t block = 0; block < count; ++block) {
    uint64_t ends = 0;
    uint64_t blanks = 0;
    uint64_t marks = 0;
    for (int part = 0; part < 4; ++part) {
      const char* at = text + 64 * block + 16 * part;
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      // Loaded one byte further on, so that each lane holds the successor of the same lane in
      // bytes and a pair can be tested without shifting.
      __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
      // A carriage return ends a line unless its line feed follows, which then ends it.
      __m128i lineEnds = _mm_or_si128(
          _mm_cmpeq_epi8(bytes, feed),
          _mm_andnot_si128(_mm_cmpeq_epi8(next, feed), _mm_cmpeq_epi8(bytes, carriage)));
      __m128i blankBytes = _mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, tab));
      // Setting bit 0x20 turns 'I' (0x49) into 'i' (0x69) and makes no other byte an 'i', so one
      // comparison finds both cases.
      __m128i markBytes = _mm_or_si128(_mm_cmpeq_epi8(bytes, hash),
                                       _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), lowerI));
      int shift = 16 * part;
      // Each part fills its own 16 bits of the mask: byte 5 of part 2 becomes bit 2 * 16 + 5 = 37
      // of the block.
      ends |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(lineEnds))} << shift;
      blanks |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(blankBytes))} << shift;
      marks |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(markBytes))} << shift;
    }
    finishBlockBits(ends, blanks, marks, leading, bits[block]);
    bits[block].endCount = bitCount(ends);
    plain = plain && plainBlock(bits[block]);
  }
  return plain;
#else
  return classifyBlocksBytewise(text, count, leading, bits);
#endif
}

namespace {

// What a way found in a group: its line feeds, whether a '#' or the start of "inc" lies in it
// (marks), whether a carriage return stops it (carriages: see below). Takes the group when its
// lines are also all within 254 characters: the first from start, the others between two line
// feeds (a longer one can only lie between a first and a last 255 apart, with no other
// between), and returns whether it did. A group stopped by marks alone is handed back in marked.
// count gives the bits of a block, with the instruction where the caller may use it.
// The loops over a group's blocks are unrolled by the pragmas: GCC keeps them rolled at -O2, and
// the masks then go through memory.
template <typename Count>
inline bool judgeGroup(const uint64_t* feeds, bool marks, bool carriages, bool crLf,
                       std::size_t base, std::size_t& start, int64_t& pieces, bool& returns,
                       MarkedGroup& marked, Count count) {
  if (carriages) {
    // Asks for the CR LF way only if that could help: a group that also has marks would stop there
    // too, and in the CR LF way itself the carriage return found is a lone one, which neither way
    // takes.
    returns = !marks && !crLf;
    return false;
  }
  // The bit scans below are undefined for zero, so first and last must come to rest on blocks that
  // hold a line feed. A group without one is refused; once first has found one, the search for
  // last is sure to end.
  std::size_t first = 0;
  std::size_t last = kPlainGroupBlocks - 1;
  if (feeds[first] == 0 || feeds[last] == 0) {  // a long line: most groups have no such
    while (first < kPlainGroupBlocks && feeds[first] == 0) ++first;
    if (first == kPlainGroupBlocks) return false;
    while (feeds[last] == 0) --last;
  }
  std::size_t firstFeed = 64 * first + static_cast<std::size_t>(__builtin_ctzll(feeds[first]));
  std::size_t lastFeed = 64 * last + 63 - static_cast<std::size_t>(__builtin_clzll(feeds[last]));
  int64_t lines = 0;
#pragma GCC unroll 8
  for (std::size_t block = 0; block < kPlainGroupBlocks; ++block) lines += count(feeds[block]);
  // The first line may have begun in an earlier group, so it is measured from start: with start
  // 1000, base 1024 and firstFeed 10 it has 1024 + 10 + 1 - 1000 = 35 bytes, its line feed
  // included.
  if (base + firstFeed + 1 - start > kLongestPiece ||
      (lastFeed - firstFeed > kLongestPiece && lines == 2)) {
    return false;
  }
  // Reached only when the line lengths have passed, so marked.known tells the caller that marks
  // alone stopped the group and that the feeds handed over are complete. Neither pieces nor start
  // has moved.
  if (marks) {
    marked.known = true;
    for (std::size_t block = 0; block < kPlainGroupBlocks; ++block) {
      marked.feeds[block] = feeds[block];
    }
    return false;
  }
  pieces += lines;
  // Bytes after the last line feed belong to a line that is still open. It is not counted yet, and
  // its length goes on from here into the next group.
  start = base + lastFeed + 1;
  return true;
}

// Each way comes in two: with kCrLf, a carriage return stops a group only when no line feed
// follows it; without, any carriage return does, and returns then tells that a group was
// stopped by those alone. Most sources have none, and the test is cheaper.
using TakeGroups = std::size_t (*)(const char* text, std::size_t size, std::size_t base,
                                   std::size_t& start, int64_t& pieces, bool& returns,
                                   MarkedGroup& marked);

// Groups without carriage returns first; from a group with them, those with CR LF.
std::size_t takeLineFeedsFirst(TakeGroups lineFeeds, TakeGroups crLf, const char* text,
                               std::size_t size, std::size_t base, std::size_t& start,
                               int64_t& pieces, MarkedGroup& marked) {
  bool returns = false;
  // Cleared on every call, since the ways only ever set it and the feeds of an earlier group would
  // otherwise pass for current ones.
  marked.known = false;
  base = lineFeeds(text, size, base, start, pieces, returns, marked);
  // The second way resumes at the very group that stopped the first, with start and pieces as the
  // groups taken so far left them. It then keeps going to its own stop, with no return to the
  // cheaper test.
  return returns ? crLf(text, size, base, start, pieces, returns, marked) : base;
}

template <bool kCrLf>
std::size_t takePlainGroupsBytewise(const char* text, std::size_t size, std::size_t base,
                                    std::size_t& start, int64_t& pieces, bool& returns,
                                    MarkedGroup& marked) {
  // The two bytes beyond the group are needed to recognise an "inc" whose 'i' is the group's last
  // byte. A tail shorter than that is not taken, and base comes back pointing at it.
  for (; base + kPlainGroupBytes + 2 <= size; base += kPlainGroupBytes) {
    const char* at = text + base;
    uint64_t feeds[kPlainGroupBlocks] = {};
    bool marks = false;
    bool carriages = false;
    for (std::size_t i = 0; i < kPlainGroupBytes; ++i) {
      // This looks at every position, not just the start of a line, so a word such as `since`
      // stops a group as well. That refuses more than it must but lets no directive slip by.
      marks = marks || at[i] == '#' || beginsInc(at + i);
      carriages = carriages || (at[i] == '\r' && (!kCrLf || at[i + 1] != '\n'));
      if (at[i] == '\n') feeds[i / 64] |= uint64_t{1} << (i % 64);
    }
    if (!judgeGroup(feeds, marks, carriages, kCrLf, base, start, pieces, returns, marked,
                    bitCount)) {
      return base;
    }
  }
  return base;
}

#if defined(__SSE2__)

// The starts of "inc" in any case (next and third: the bytes one and two further on), and '#'.
inline __m128i marksSse2(__m128i bytes, __m128i next, __m128i third) {
  const __m128i caseBit = _mm_set1_epi8(0x20);
  // Lane k tests bytes k, k + 1 and k + 2 of the text, so a match is set where the 'i' stands,
  // even if the 'c' lies in the next 16 bytes.
  __m128i inc =
      _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), _mm_set1_epi8('i')),
                                  _mm_cmpeq_epi8(_mm_or_si128(next, caseBit), _mm_set1_epi8('n'))),
                    _mm_cmpeq_epi8(_mm_or_si128(third, caseBit), _mm_set1_epi8('c')));
  return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('#')), inc);
}

template <bool kCrLf>
std::size_t takePlainGroupsSse2(const char* text, std::size_t size, std::size_t base,
                                std::size_t& start, int64_t& pieces, bool& returns,
                                MarkedGroup& marked) {
  for (; base + kPlainGroupBytes + 2 <= size; base += kPlainGroupBytes) {
    const char* at = text + base;
    uint64_t feeds[kPlainGroupBlocks] = {};
    __m128i marks = _mm_setzero_si128();
    __m128i carriages = _mm_setzero_si128();
#pragma GCC unroll 16
    for (std::size_t part = 0; part < kPlainGroupBytes / 16; ++part) {
      const char* from = at + 16 * part;
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 1));
      __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2));
      __m128i carriage = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'));
      // The complement applies to the first operand: what remains is each carriage return whose
      // next byte is not a line feed.
      if (kCrLf) carriage = _mm_andnot_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('\n')), carriage);
      marks = _mm_or_si128(marks, marksSse2(bytes, next, third));
      carriages = _mm_or_si128(carriages, carriage);
      uint64_t found =
          static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
      // Four parts make up a block: part 5 goes to feeds[1], shifted by 16 bits. As the bits are
      // or-ed in, feeds has to start at zero.
      feeds[part / 4] |= found << (16 * (part % 4));
    }
    if (!judgeGroup(feeds, _mm_movemask_epi8(marks) != 0, _mm_movemask_epi8(carriages) != 0, kCrLf,
                    base, start, pieces, returns, marked, bitCount)) {
      return base;
    }
  }
  return base;
}

#endif

}  // namespace

#if defined(SOURCE_PIECES_AVX2)

namespace {

// Lets these functions use AVX2 and popcnt in a program built for any x86-64 processor. They may
// be called only after hasAvx2 has said yes, or the processor meets instructions it does not know.
#define SOURCE_PIECES_AVX2_TARGET __attribute__((target("avx2,popcnt")))

SOURCE_PIECES_AVX2_TARGET inline uint64_t bitsOf(__m256i low, __m256i high) {
  // The mask comes back as a signed int, so it goes through uint32_t first: widened directly, a
  // set bit 31 would fill the upper half with ones.
  return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(low))} |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// Makes the same tests as classifyBlocksSse2, with a block in two halves of 32 bytes in place of
// four parts.
SOURCE_PIECES_AVX2_TARGET bool classifyBlocksAvx2(const char* text, std::size_t count,
                                                  bool& leading, BlockBits* bits) {
  const __m256i feed = _mm256_set1_epi8('\n');
  const __m256i carriage = _mm256_set1_epi8('\r');
  const __m256i space = _mm256_set1_epi8(' ');
  const __m256i tab = _mm256_set1_epi8('\t');
  const __m256i hash = _mm256_set1_epi8('#');
  const __m256i lowerI = _mm256_set1_epi8('i');
  const __m256i caseBit = _mm256_set1_epi8(0x20);
  bool plain = true;
  for (std::size_t block = 0; block < count; ++block) {
    const char* at = text + 64 * block;
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    __m256i lowNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    __m256i highNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 33));
    __m256i lowEnds = _mm256_or_si256(
        _mm256_cmpeq_epi8(low, feed),
        _mm256_andnot_si256(_mm256_cmpeq_epi8(lowNext, feed), _mm256_cmpeq_epi8(low, carriage)));
    __m256i highEnds = _mm256_or_si256(
        _mm256_cmpeq_epi8(high, feed),
        _mm256_andnot_si256(_mm256_cmpeq_epi8(highNext, feed), _mm256_cmpeq_epi8(high, carriage)));
    __m256i lowBlanks = _mm256_or_si256(_mm256_cmpeq_epi8(low, space), _mm256_cmpeq_epi8(low, tab));
    __m256i highBlanks =
        _mm256_or_si256(_mm256_cmpeq_epi8(high, space), _mm256_cmpeq_epi8(high, tab));
    __m256i lowMarks = _mm256_or_si256(_mm256_cmpeq_epi8(low, hash),
                                       _mm256_cmpeq_epi8(_mm256_or_si256(low, caseBit), lowerI));
    __m256i highMarks = _mm256_or_si256(_mm256_cmpeq_epi8(high, hash),
                                        _mm256_cmpeq_epi8(_mm256_or_si256(high, caseBit), lowerI));
    uint64_t ends = bitsOf(lowEnds, highEnds);
    finishBlockBits(ends, bitsOf(lowBlanks, highBlanks), bitsOf(lowMarks, highMarks), leading,
                    bits[block]);
    // With popcnt among the function's targets, the builtin becomes the instruction.
    bits[block].endCount = __builtin_popcountll(ends);
    plain = plain && plainBlock(bits[block]);
  }
  return plain;
}

template <bool kCrLf>
SOURCE_PIECES_AVX2_TARGET std::size_t takePlainGroupsAvx2(const char* text, std::size_t size,
                                                          std::size_t base, std::size_t& start,
                                                          int64_t& pieces, bool& returns,
                                                          MarkedGroup& marked) {
  const __m256i feed = _mm256_set1_epi8('\n');
  const __m256i carriage = _mm256_set1_epi8('\r');
  const __m256i hash = _mm256_set1_epi8('#');
  const __m256i caseBit = _mm256_set1_epi8(0x20);
  const __m256i lowerI = _mm256_set1_epi8('i');
  const __m256i lowerN = _mm256_set1_epi8('n');
  const __m256i lowerC = _mm256_set1_epi8('c');
  for (; base + kPlainGroupBytes + 2 <= size; base += kPlainGroupBytes) {
    const char* at = text + base;
    // Needs no zeros to start from, unlike in the narrower ways, because each block's word is
    // assigned whole.
    uint64_t feeds[kPlainGroupBlocks];
    __m256i marks = _mm256_setzero_si256();
    __m256i carriages = _mm256_setzero_si256();
#pragma GCC unroll 8
    for (std::size_t block = 0; block < kPlainGroupBlocks; ++block) {
      uint32_t halves[2];
#pragma GCC unroll 2
      for (std::size_t half = 0; half < 2; ++half) {
        const char* from = at + 64 * block + 32 * half;
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 1));
        __m256i third = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 2));
        __m256i returnsHere = _mm256_cmpeq_epi8(bytes, carriage);
        if (kCrLf) returnsHere = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, feed), returnsHere);
        __m256i inc = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(bytes, caseBit), lowerI),
                             _mm256_cmpeq_epi8(_mm256_or_si256(next, caseBit), lowerN)),
            _mm256_cmpeq_epi8(_mm256_or_si256(third, caseBit), lowerC));
        marks = _mm256_or_si256(marks, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, hash), inc));
        carriages = _mm256_or_si256(carriages, returnsHere);
        halves[half] = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, feed)));
      }
      feeds[block] = uint64_t{halves[0]} | uint64_t{halves[1]} << 32;
    }
    // testz gives 1 when no bit is set, so its negation says that something was found anywhere in
    // the group.
    if (!judgeGroup(feeds, !_mm256_testz_si256(marks, marks),
                    !_mm256_testz_si256(carriages, carriages), kCrLf, base, start, pieces, returns,
                    marked, [](uint64_t bits) { return int64_t{__builtin_popcountll(bits)}; })) {
      return base;
    }
  }
  return base;
}

// AVX512BW brings the comparisons of single bytes used below; AVX512F alone has them only for
// wider elements.
#define SOURCE_PIECES_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx2,popcnt")))

template <bool kCrLf>
SOURCE_PIECES_AVX512_TARGET std::size_t takePlainGroupsAvx512(const char* text, std::size_t size,
                                                              std::size_t base, std::size_t& start,
                                                              int64_t& pieces, bool& returns,
                                                              MarkedGroup& marked) {
  const __m512i feed = _mm512_set1_epi8('\n');
  const __m512i carriage = _mm512_set1_epi8('\r');
  const __m512i hash = _mm512_set1_epi8('#');
  const __m512i caseBit = _mm512_set1_epi8(0x20);
  const __m512i lowerI = _mm512_set1_epi8('i');
  const __m512i lowerN = _mm512_set1_epi8('n');
  const __m512i lowerC = _mm512_set1_epi8('c');
  for (; base + kPlainGroupBytes + 2 <= size; base += kPlainGroupBytes) {
    const char* at = text + base;
    uint64_t feeds[kPlainGroupBlocks];
    __mmask64 marks = 0;
    __mmask64 carriages = 0;
#pragma GCC unroll 8
    for (std::size_t block = 0; block < kPlainGroupBlocks; ++block) {
      const char* from = at + 64 * block;
      __m512i bytes = _mm512_loadu_si512(from);
      __m512i next = _mm512_loadu_si512(from + 1);
      __m512i third = _mm512_loadu_si512(from + 2);
      __mmask64 returnsHere = _mm512_cmpeq_epi8_mask(bytes, carriage);
      if (kCrLf) returnsHere &= ~_mm512_cmpeq_epi8_mask(next, feed);
      __mmask64 inc = _mm512_cmpeq_epi8_mask(_mm512_or_si512(bytes, caseBit), lowerI);
      // Compares only where the mask so far is set, so after the two steps a bit remains just
      // where 'i', 'n' and 'c' follow one another.
      inc = _mm512_mask_cmpeq_epi8_mask(inc, _mm512_or_si512(next, caseBit), lowerN);
      inc = _mm512_mask_cmpeq_epi8_mask(inc, _mm512_or_si512(third, caseBit), lowerC);
      marks |= _mm512_cmpeq_epi8_mask(bytes, hash) | inc;
      carriages |= returnsHere;
      feeds[block] = _mm512_cmpeq_epi8_mask(bytes, feed);
    }
    if (!judgeGroup(feeds, marks != 0, carriages != 0, kCrLf, base, start, pieces, returns, marked,
                    [](uint64_t bits) { return int64_t{__builtin_popcountll(bits)}; })) {
      return base;
    }
  }
  return base;
}

bool hasAvx2() {
  // The processor is asked on the first call and the answer kept. popcnt is asked for separately
  // because the functions are built with it too.
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
}

bool hasAvx512() {
  static const bool has =
      hasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
}

}  // namespace

#endif

// Tells whether a way exists in this build and runs on this processor. takePlainGroupsWay gives no
// sign when it falls back, so a caller that needs to know which way really runs has to ask here.
bool canTestGroups(PlainWay way) {
  switch (way) {
    case PlainWay::kBytewise:
      return true;
    case PlainWay::kSse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case PlainWay::kAvx2:
#if defined(SOURCE_PIECES_AVX2)
      return hasAvx2();
#else
      return false;
#endif
    case PlainWay::kAvx512:
#if defined(SOURCE_PIECES_AVX2)
      return hasAvx512();
#else
      return false;
#endif
  }
  return false;
}

std::size_t takePlainGroupsWay(PlainWay way, const char* text, std::size_t size, std::size_t base,
                               std::size_t& start, int64_t& pieces, MarkedGroup& marked) {
  // The bytewise pair is the starting choice and stays in force when the way asked for is not
  // built in or the processor lacks it. The two pointers are replaced together, so both passes use
  // the same instruction set.
  TakeGroups lineFeeds = takePlainGroupsBytewise<false>;
  TakeGroups crLf = takePlainGroupsBytewise<true>;
  switch (way) {
#if defined(SOURCE_PIECES_AVX2)
    case PlainWay::kAvx512:
      if (hasAvx512()) {
        lineFeeds = takePlainGroupsAvx512<false>;
        crLf = takePlainGroupsAvx512<true>;
      }
      break;
    case PlainWay::kAvx2:
      if (hasAvx2()) {
        lineFeeds = takePlainGroupsAvx2<false>;
        crLf = takePlainGroupsAvx2<true>;
      }
      break;
#endif
#if defined(__SSE2__)
    case PlainWay::kSse2:
      lineFeeds = takePlainGroupsSse2<false>;
      crLf = takePlainGroupsSse2<true>;
      break;
#endif
    default:
      break;
  }
  return takeLineFeedsFirst(lineFeeds, crLf, text, size, base, start, pieces, marked);
}

namespace {

PlainWay bestWay() {
  // Tried from the widest to the narrowest, so the order of this list is the order of preference.
  for (PlainWay way : {PlainWay::kAvx512, PlainWay::kAvx2, PlainWay::kSse2}) {
    if (canTestGroups(way)) return way;
  }
  return PlainWay::kBytewise;
}

}  // namespace

std::size_t takePlainGroups(const char* text, std::size_t size, std::size_t base,
                            std::size_t& start, int64_t& pieces, MarkedGroup& marked) {
  // Chosen once, on the first call, and kept for the rest of the run.
  static const PlainWay best = bestWay();
  return takePlainGroupsWay(best, text, size, base, start, pieces, marked);
}

bool classifyBlocks(const char* text, std::size_t count, bool& leading, BlockBits* bits) {
#if defined(SOURCE_PIECES_AVX2)
  // A processor with AVX-512 comes this way too, as there is no wider version for blocks. The SSE2
  // function below turns to the bytewise one by itself where SSE2 is not built in.
  if (hasAvx2()) return classifyBlocksAvx2(text, count, leading, bits);
#endif
  return classifyBlocksSse2(text, count, leading, bits);
}

}  // namespace source_pieces
