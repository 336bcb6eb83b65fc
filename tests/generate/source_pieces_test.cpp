#include "generate/source_pieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(SourcePieces, EndAfterEachKindOfLineEndOrAt254Characters) {
  struct Case {
    std::string text;
    std::size_t start;
    bool endOfFile;
    std::size_t end;  // 0: more of the file is needed
  };
  const std::string long254(254, 'x');
  const Case cases[] = {
      {"ab\ncd", 0, false, 3},
      {"ab\r\ncd", 0, false, 4},
      {"ab\rcd", 0, false, 3},    // a bare CR
      {"ab\r\rcd", 0, false, 3},  // two bare CRs: two lines
      {"ab\n\r\ncd", 3, false, 5},
      {"ab\r", 0, false, 0},  // its LF may come in the next read
      {"ab\r", 0, true, 3},
      {"abc", 0, false, 0},
      {"abc", 0, true, 3},
      {long254 + "yz", 0, false, 254},
      {long254.substr(0, 253) + "\r\n", 0, false, 254},  // the LF is a piece of its own
      {long254.substr(0, 252) + "\r\n", 0, false, 254},
      {long254.substr(0, 253) + "\r", 0, false, 254},  // the piece is full either way
      {std::string("a\0b\nc", 5), 0, false, 4},        // a NUL is a character like any other
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pieceEnd(c.text.data(), c.text.size(), c.start, c.endOfFile), c.end)
        << c.text.size() << " bytes from " << c.start;
  }
}

// Cutting a whole text finds the line ends of many pieces in one look: it must cut where piece
// after piece, each found alone, would. Lines of every length up to past 254, every kind of end,
// and ends on each side of the 64-byte looks.
TEST(SourcePieces, CuttingAWholeTextEndsEachPieceWhereItEndsAlone) {
  std::string text;
  unsigned seed = 7;
  const char* const ends[] = {"\n", "\r\n", "\r", "\r\r", "\n\n"};
  while (text.size() < 20000) {
    seed = seed * 1103515245u + 12345u;
    std::size_t length = (seed >> 8) % 300;
    text += (seed >> 20) % 4 == 0 ? "#include \"x.h\"" : "";
    text += std::string(length, static_cast<char>('a' + (seed >> 12) % 26));
    text += ends[(seed >> 16) % 5];
  }
  for (bool endOfFile : {false, true}) {
    std::vector<std::pair<std::size_t, int64_t>> alone;
    int64_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = pieceEnd(text.data(), text.size(), start, endOfFile);
      if (end == 0) break;
      ++count;
      std::size_t first = text.find_first_not_of(" \t", start);
      if (first < end && (text[first] == '#' || text[first] == 'i' || text[first] == 'I')) {
        alone.emplace_back(start, count);
      }
      start = end;
    }
    std::vector<std::pair<std::size_t, int64_t>> cut;
    int64_t pieces = 0;
    std::size_t taken = cutPieces(text.data(), text.size(), endOfFile, pieces,
                                  [&](const char* piece, std::size_t, int64_t number) {
                                    cut.emplace_back(piece - text.data(), number);
                                  });
    EXPECT_EQ(taken, start);
    EXPECT_EQ(pieces, count);
    EXPECT_EQ(cut, alone);
  }
}

TEST(SourcePieces, CountsPiecesPastTheSigned32BitLimit) {
  const std::string text = "a\n#b\r\nc\rinclude d\n";
  int64_t pieces = INT32_MAX - 1;  // as a header of 2^31 lines would have them by now
  std::vector<std::pair<std::string, int64_t>> candidates;
  std::size_t cut = cutPieces(text.data(), text.size(), true, pieces,
                              [&](const char* piece, std::size_t length, int64_t number) {
                                candidates.emplace_back(std::string(piece, length), number);
                              });
  EXPECT_EQ(cut, text.size());
  EXPECT_EQ(pieces, int64_t{INT32_MAX} + 3);
  const std::vector<std::pair<std::string, int64_t>> expected = {
      {"#b\r\n", int64_t{INT32_MAX} + 1}, {"include d\n", int64_t{INT32_MAX} + 3}};
  EXPECT_EQ(candidates, expected);
}

TEST(SourcePieces, AByteOrderMarkIsThreeBytesAtTheStart) {
  EXPECT_EQ(byteOrderMarkLength("\xEF\xBB\xBF#include", 11), 3u);
  EXPECT_EQ(byteOrderMarkLength("\xEF\xBB", 2), 0u);
  EXPECT_EQ(byteOrderMarkLength("#include", 8), 0u);
  EXPECT_EQ(byteOrderMarkLength("", 0), 0u);
}

}  // namespace
