#include "generate/source_pieces.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(SourcePieces, AByteOrderMarkIsThreeBytesAtTheStart) {
  EXPECT_EQ(byteOrderMarkLength("\xEF\xBB\xBF#include", 11), 3u);
  EXPECT_EQ(byteOrderMarkLength("\xEF\xBB", 2), 0u);
  EXPECT_EQ(byteOrderMarkLength("#include", 8), 0u);
  EXPECT_EQ(byteOrderMarkLength("", 0), 0u);
}

}  // namespace
