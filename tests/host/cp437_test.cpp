#include "host/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(Cp437, EveryRangeShowsItsGlyphs) {
  const struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
      {0x10, U'\u25BA'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},
      {0x60, U'`'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9F, U'\u0192'},
      {0xA8, U'\u00BF'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xBB, U'\u2557'},
      {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
      {0xDF, U'\u2580'}, {0xE0, U'\u03B1'}, {0xE1, U'\u00DF'}, {0xEC, U'\u221E'}, {0xF8, U'\u00B0'},
      {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(host::kCp437[c.byte]), static_cast<uint32_t>(c.glyph))
        << "byte " << c.byte;
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyphBesidesTheTwoBlanks) {
  std::set<char32_t> glyphs(std::begin(host::kCp437), std::end(host::kCp437));
  EXPECT_EQ(glyphs.size(), 255u);  // 0x00 and 0x20 are both a blank
  // Stops before 0x7F, which shows U+2302 and not the ASCII control character.
  for (int byte = 0x20; byte < 0x7F; ++byte) {
    EXPECT_EQ(host::kCp437[byte], static_cast<char32_t>(byte));
  }
}

TEST(Cp437, TypedCharactersFindTheirBytes) {
  // Starts at 1 because byte 0x00 shares its blank with 0x20: looking up a space gives 0x20, so
  // 0x00 cannot make the round trip.
  for (int byte = 0x01; byte < 0x100; ++byte) {
    EXPECT_EQ(host::cp437ByteOf(host::kCp437[byte]), byte) << byte;
  }
  EXPECT_EQ(host::cp437ByteOf(U' '), 0x20);
  // -1 says that the code page has no such character. It lies outside the byte range, so it cannot
  // be mistaken for a result.
  EXPECT_EQ(host::cp437ByteOf(U'\u4E2D'), -1);
  EXPECT_EQ(host::cp437ByteOf(U'\u20AC'), -1);  // the euro sign came after the code page
}

TEST(Cp437, AsciiStandInsArePrintableAndLookLikeTheGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    char standIn = host::kCp437Ascii[byte];
    // A value of 0x80 or more fails whether char is signed or not: it is either negative or above
    // the upper bound.
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << "byte " << byte;
  }
  for (int byte = 0x20; byte < 0x7F; ++byte) EXPECT_EQ(host::kCp437Ascii[byte], byte);
  const struct {
    const char* what;
    std::vector<int> bytes;
    char standIn;
  } groups[] = {
      {"horizontal lines", {0xC4, 0xCD}, '-'},
      {"vertical lines", {0xB3, 0xBA}, '|'},
      {"corners, tees and crosses",
       {0xDA, 0xBF, 0xC0, 0xD9, 0xC9, 0xBB, 0xC8, 0xBC, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5, 0xCE, 0xD8},
       '+'},
      {"blocks", {0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFE}, '#'},
      {"light shade", {0xB0}, '.'},
      {"medium shade", {0xB1}, ':'},
      {"dark shade", {0xB2}, '%'},
      {"blanks", {0x00, 0xFF}, ' '},
      {"accented e", {0x82, 0x88, 0x89, 0x8A}, 'e'},
  };
  for (const auto& group : groups) {
    for (int byte : group.bytes) {
      EXPECT_EQ(host::kCp437Ascii[byte], group.standIn) << group.what << ": byte " << byte;
    }
  }
}

}  // namespace
