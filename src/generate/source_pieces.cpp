#include "generate/source_pieces.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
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
      bool startsLine = i == 0 ? leading : (out.ends & (bit >> 1)) != 0;
      if (startsLine) {
        out.starts |= bit;
        beforeFirst = true;
      }
      if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n')) out.ends |= bit;
      if (beforeFirst && !isBlank(bytes[i])) {
        if (mayBeginDirective(bytes[i])) out.hits |= bit;
        beforeFirst = false;
      }
    }
    out.endCount = bitCount(out.ends);
    leading = (out.ends >> 63) != 0 || beforeFirst;
    plain = plain && out.ends != 0 && out.hits == 0;
  }
  return plain;
}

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
      __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
      // A carriage return ends a line unless its line feed follows, which then ends it.
      __m128i lineEnds = _mm_or_si128(
          _mm_cmpeq_epi8(bytes, feed),
          _mm_andnot_si128(_mm_cmpeq_epi8(next, feed), _mm_cmpeq_epi8(bytes, carriage)));
      __m128i blankBytes = _mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, tab));
      __m128i markBytes = _mm_or_si128(_mm_cmpeq_epi8(bytes, hash),
                                       _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), lowerI));
      int shift = 16 * part;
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

#if defined(SOURCE_PIECES_AVX2)

namespace {

#define SOURCE_PIECES_AVX2_TARGET __attribute__((target("avx2,popcnt")))

SOURCE_PIECES_AVX2_TARGET inline uint64_t bitsOf(__m256i low, __m256i high) {
  return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(low))} |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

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
    bits[block].endCount = __builtin_popcountll(ends);
    plain = plain && plainBlock(bits[block]);
  }
  return plain;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
}

}  // namespace

#endif

bool classifyBlocks(const char* text, std::size_t count, bool& leading, BlockBits* bits) {
#if defined(SOURCE_PIECES_AVX2)
  if (hasAvx2()) return classifyBlocksAvx2(text, count, leading, bits);
#endif
  return classifyBlocksSse2(text, count, leading, bits);
}

}  // namespace source_pieces
