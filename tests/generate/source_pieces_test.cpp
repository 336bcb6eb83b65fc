#include "generate/source_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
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

struct CutResult {
  std::size_t taken = 0;
  int64_t pieces = 0;
  std::vector<std::tuple<std::size_t, std::size_t, int64_t>> candidates;  // start, length, number
};

// Piece after piece, each found alone by pieceEnd.
CutResult cutAlone(const std::string& text, std::size_t size, bool endOfFile) {
  CutResult result;
  while (result.taken < size) {
    std::size_t end = pieceEnd(text.data(), size, result.taken, endOfFile);
    if (end == 0) break;
    ++result.pieces;
    std::size_t first = text.find_first_not_of(" \t", result.taken);
    std::string lower =
        first < end ? text.substr(first, std::min<std::size_t>(3, end - first)) : "";
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower[0] == '#' || lower == "inc") {
      result.candidates.emplace_back(result.taken, end - result.taken, result.pieces);
    }
    result.taken = end;
  }
  return result;
}

CutResult cutTogether(const std::string& text, std::size_t size, bool endOfFile) {
  CutResult result;
  result.taken = cutPieces(text.data(), size, endOfFile, result.pieces,
                           [&](const char* piece, std::size_t length, int64_t number) {
                             result.candidates.emplace_back(piece - text.data(), length, number);
                           });
  return result;
}

// Lines of every length up to past 254, with and without leading blanks (some longer than a
// block or a piece), every kind of end, on each side of the 64-byte looks.
// With mostlyPlain, most lines are short and hold no directive, as in most sources: runs of
// blocks with neither, where only the lines are counted.
std::string mixedLines(unsigned seed, std::size_t size, bool mostlyPlain = false) {
  const char* const ends[] = {"\n", "\r\n", "\r", "\r\r", "\n\n"};
  const char firsts[] = {'#', 'i', 'I', 'x', '\0', '\n'};
  std::string text;
  while (text.size() < size) {
    seed = seed * 1103515245u + 12345u;
    bool plain = mostlyPlain && (seed >> 24) % 32 != 0;
    std::size_t blanks = (seed >> 4) % 4 == 0 ? (seed >> 6) % 300 : (seed >> 6) % 3;
    if (plain) blanks %= 40;
    for (std::size_t i = 0; i < blanks; ++i) text += (seed >> (i % 16)) % 2 == 0 ? ' ' : '\t';
    text += plain ? 'x' : firsts[(seed >> 9) % 6];
    std::size_t length = (seed >> 8) % (plain ? 80 : 300);
    text += (seed >> 20) % 4 == 0 ? "include \"x.h\"" : "";
    text += std::string(length, static_cast<char>('a' + (seed >> 12) % 26));
    text += ends[(seed >> 16) % 5];
  }
  return text;
}

// Cutting a whole text finds the line ends of many lines in one look: it must cut where piece
// after piece, each found alone, would, and hand on the same candidates under the same numbers,
// however the text ends.
TEST(SourcePieces, CuttingAWholeTextEndsEachPieceWhereItEndsAlone) {
  for (unsigned seed : {7u, 11u, 12345u, 8u, 13u, 54321u}) {
    const std::string text = mixedLines(seed, 20000, seed % 2 == 0 || seed == 13u);
    for (std::size_t size : {text.size(), text.size() - 1, std::size_t{4097}, std::size_t{65},
                             std::size_t{64}, std::size_t{1}}) {
      for (bool endOfFile : {false, true}) {
        CutResult alone = cutAlone(text, size, endOfFile);
        CutResult together = cutTogether(text, size, endOfFile);
        EXPECT_EQ(together.taken, alone.taken) << seed << " " << size << " " << endOfFile;
        EXPECT_EQ(together.pieces, alone.pieces) << seed << " " << size << " " << endOfFile;
        EXPECT_EQ(together.candidates, alone.candidates) << seed << " " << size << " " << endOfFile;
      }
    }
  }
}

// Where the blocks and the pieces meet: a carriage return last in a block before its line
// feed, a line of 253 or 254 characters, blanks up to a block's end.
TEST(SourcePieces, CutsAtTheEdgesOfBlocksAsAlone) {
  const std::string filler(300, 'x');
  const std::string blanks(300, ' ');
  std::string plainLines;  // 480 bytes, no directive
  for (int i = 0; i < 12; ++i) plainLines += filler.substr(0, 39) + "\n";
  const std::string cases[] = {
      filler.substr(0, 63) + "\r\n#include\n" + filler,
      filler.substr(0, 62) + "\r\r#a\n" + filler,
      filler.substr(0, 63) + "\n" + blanks.substr(0, 64) + "#x\n" + filler,
      blanks.substr(0, 64) + "include a\n" + filler,
      blanks.substr(0, 253) + "#\n" + filler,
      blanks.substr(0, 254) + "#\n" + filler,
      "#" + filler.substr(0, 251) + "\r\n" + filler,
      "#" + filler.substr(0, 252) + "\r\n" + filler,
      "#" + filler.substr(0, 252) + "\n" + filler,
      "I" + filler.substr(0, 253) + "\n#\n" + filler,
      "i" + filler + filler + "\n#\n" + filler,
      // A directive across the edge of eight blocks, then plain lines: handed on all the same.
      plainLines + filler.substr(0, 25) + "\n#include \"a.h\"\n" + plainLines + plainLines,
      plainLines + filler.substr(0, 25) + "\n" + blanks.substr(0, 10) + "i\n" + plainLines,
      // Plain lines after one that began long before them.
      filler.substr(0, 200) + blanks.substr(0, 280) + plainLines + plainLines,
      "#" + plainLines.substr(1, 319) + filler.substr(0, 255) + "\n" + plainLines + plainLines,
      // Blanks to the end of plain groups, then a directive, or not one past another character.
      plainLines + blanks.substr(0, 37) + "#include \"a.h\"\n" + plainLines + plainLines,
      plainLines + blanks.substr(0, 20) + "x" + blanks.substr(0, 16) + "#x\n" + plainLines,
      plainLines + blanks.substr(0, 36) + "\tINCLUDE a.inc\r\n" + plainLines + plainLines,
      plainLines + plainLines.substr(0, 31) + "Inc\n" + plainLines + plainLines,
      plainLines + filler.substr(0, 30) + "\r" + plainLines + plainLines,
      // A group cut by its line feeds, blanks to its end, a directive after it near the end.
      plainLines.substr(0, 300) + "\n#a\n" + blanks.substr(0, 213) + "#include \"a.h\"\ny\n" +
          plainLines.substr(0, 120),
      plainLines.substr(0, 300) + "\n#a\n" + blanks.substr(0, 200) + "x#include\ny\n" +
          plainLines.substr(0, 120),
      plainLines.substr(0, 300) + "\n#a\n" + blanks.substr(0, 205) + "#include \"a.h\"\ny\n" +
          plainLines.substr(0, 120),
      // A group whose only line feeds are its first and last byte: a line of 255 characters.
      plainLines.substr(0, 255) + "\n\n" + filler.substr(0, 254) + "\n" + plainLines + plainLines,
  };
  for (const std::string& text : cases) {
    for (bool endOfFile : {false, true}) {
      CutResult alone = cutAlone(text, text.size(), endOfFile);
      CutResult together = cutTogether(text, text.size(), endOfFile);
      EXPECT_EQ(together.taken, alone.taken) << text;
      EXPECT_EQ(together.pieces, alone.pieces) << text;
      EXPECT_EQ(together.candidates, alone.candidates) << text;
    }
  }
}

// A block's bits, as the text is drawn: where lines end and start, which first characters
// past blanks may begin a directive, and whether the next block begins as a line's start.
struct ClassCase {
  std::string text;  // 64 bytes and the byte after them
  bool leadingBefore;
  uint64_t ends;
  uint64_t starts;
  uint64_t hits;
  bool leadingAfter;
};

uint64_t bitsAt(std::initializer_list<int> positions) {
  uint64_t bits = 0;
  for (int at : positions) bits |= uint64_t{1} << at;
  return bits;
}

std::string block(std::string head, char last, char after) {
  head.resize(63, 'x');
  return head + last + after;
}

TEST(SourcePieces, ABlockGivesItsLinesAndTheirFirstCharacters) {
  const std::string blanks(63, ' ');
  const ClassCase cases[] = {
      {block("", 'x', 'x'), false, 0, 0, 0, false},
      {block("", 'x', 'x'), true, 0, bitsAt({0}), 0, false},
      {block("#", 'x', 'x'), true, 0, bitsAt({0}), bitsAt({0}), false},
      {block("#", 'x', 'x'), false, 0, 0, 0, false},  // '#' within a line
      {block("a\nb\r\nc\rd", 'x', 'x'), false, bitsAt({1, 4, 6}), bitsAt({2, 5, 7}), 0, false},
      // A carriage return last is a line end only when no line feed follows the block.
      {block("", '\r', '\n'), false, 0, 0, 0, false},
      {block("", '\r', 'x'), false, bitsAt({63}), 0, 0, true},
      {block("", '\n', '\n'), false, bitsAt({63}), 0, 0, true},
      {block("\r\r\n", 'x', 'x'), false, bitsAt({0, 2}), bitsAt({1, 3}), 0, false},
      // After blanks and tabs, on a line begun here or before the block.
      {block(" \t#x\n\ti\n  I", 'x', 'x'), true, bitsAt({4, 7}), bitsAt({0, 5, 8}),
       bitsAt({2, 6, 10}), false},
      {block("x\n #", 'x', 'x'), false, bitsAt({1}), bitsAt({2}), bitsAt({3}), false},
      // Blanks to the block's end: the line goes on past blanks alone.
      {blanks + " x", true, 0, bitsAt({0}), 0, true},
      {blanks + " x", false, 0, 0, 0, false},
      {block("x\n", 'x', 'x').substr(0, 2) + blanks.substr(0, 62) + "#", false, bitsAt({1}),
       bitsAt({2}), 0, true},
      {block("\x80\xe9\xc9", 'x', 'x'), true, 0, bitsAt({0}), 0, false},  // no case slip
      {block("\n\n", 'i', 'I'), false, bitsAt({0, 1}), bitsAt({1, 2}), 0, false},
      {block("ij", 'i', 'I'), true, 0, bitsAt({0}), bitsAt({0}), false},
  };
  for (const ClassCase& c : cases) {
    ASSERT_EQ(c.text.size(), 65u);
    for (auto classify : {source_pieces::classifyBlocks, source_pieces::classifyBlocksSse2,
                          source_pieces::classifyBlocksBytewise}) {
      source_pieces::BlockBits bits;
      bool leading = c.leadingBefore;
      EXPECT_EQ(classify(c.text.data(), 1, leading, &bits), c.ends != 0 && c.hits == 0) << c.text;
      EXPECT_EQ(bits.ends, c.ends) << c.text;
      EXPECT_EQ(bits.starts, c.starts) << c.text;
      EXPECT_EQ(bits.hits, c.hits) << c.text;
      EXPECT_EQ(bits.endCount, source_pieces::bitCount(c.ends)) << c.text;
      EXPECT_EQ(leading, c.leadingAfter) << c.text;
    }
  }
}

// Every way of looking at blocks finds the same bits in mixed text, block after block, each
// block's last carriage return judged by the next block's first byte and each block's first
// line by the blocks before.
TEST(SourcePieces, EachWayOfClassifyingBlocksAgrees) {
  for (unsigned seed : {3u, 5u}) {
    std::string text = mixedLines(seed, 64 * 40 + 1, seed == 5u);
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = "\r\n \t#iI\x80"[(i / 7) % 8];
    const std::size_t count = (text.size() - 1) / 64;
    std::vector<source_pieces::BlockBits> expected(count), fast(count), sse2(count);
    bool expectedLeading = true;
    bool fastLeading = true;
    bool sse2Leading = true;
    bool plain =
        source_pieces::classifyBlocksBytewise(text.data(), count, expectedLeading, expected.data());
    EXPECT_EQ(source_pieces::classifyBlocks(text.data(), count, fastLeading, fast.data()), plain);
    EXPECT_EQ(source_pieces::classifyBlocksSse2(text.data(), count, sse2Leading, sse2.data()),
              plain);
    EXPECT_EQ(fastLeading, expectedLeading) << seed;
    EXPECT_EQ(sse2Leading, expectedLeading) << seed;
    for (std::size_t i = 0; i < count; ++i) {
      for (const auto* got : {&fast[i], &sse2[i]}) {
        EXPECT_EQ(got->ends, expected[i].ends) << seed << " " << i;
        EXPECT_EQ(got->starts, expected[i].starts) << seed << " " << i;
        EXPECT_EQ(got->hits, expected[i].hits) << seed << " " << i;
        EXPECT_EQ(got->endCount, expected[i].endCount) << seed << " " << i;
      }
    }
  }
}

struct FirstsCase {
  uint64_t starts;
  uint64_t blanks;
  uint64_t firsts;
  bool reachesEnd;
};

TEST(SourcePieces, TheFirstCharacterPastBlanksOfEachLine) {
  const FirstsCase cases[] = {
      {bitsAt({0}), 0, bitsAt({0}), false},                         // no blank first
      {bitsAt({0}), bitsAt({0, 1, 2}), bitsAt({3}), false},         // blanks, then a character
      {bitsAt({0, 10}), bitsAt({10, 11}), bitsAt({0, 12}), false},  // two lines
      {bitsAt({5}), bitsAt({1, 2, 5, 6}), bitsAt({7}), false},      // blanks before a start
      {bitsAt({60}), bitsAt({60, 61, 62, 63}), 0, true},            // blanks to the end
      {bitsAt({0}), ~uint64_t{0}, 0, true},                         // a block of blanks
      {0, bitsAt({3, 4}), 0, false},                                // no line starts here
  };
  for (const FirstsCase& c : cases) {
    bool reachesEnd = false;
    EXPECT_EQ(source_pieces::firstsPastBlanks(c.starts, c.blanks, reachesEnd), c.firsts)
        << c.starts << " " << c.blanks;
    EXPECT_EQ(reachesEnd, c.reachesEnd) << c.starts << " " << c.blanks;
  }
}

// What taking plain groups gives: where it stopped, the piece under way there, the lines
// counted.
struct Taken {
  std::size_t stopped;
  std::size_t start;
  int64_t pieces;
  bool marked = false;  // stopped at a group that only lines which may hold a directive stop
  bool operator==(const Taken& other) const {
    return stopped == other.stopped && start == other.start && pieces == other.pieces &&
           marked == other.marked;
  }
};

std::ostream& operator<<(std::ostream& out, const Taken& taken) {
  return out << "stopped " << taken.stopped << ", start " << taken.start << ", pieces "
             << taken.pieces << (taken.marked ? ", marked" : "");
}

std::vector<source_pieces::PlainWay> waysHere() {
  std::vector<source_pieces::PlainWay> ways;
  for (auto way : {source_pieces::PlainWay::kBytewise, source_pieces::PlainWay::kSse2,
                   source_pieces::PlainWay::kAvx2, source_pieces::PlainWay::kAvx512}) {
    if (source_pieces::canTestGroups(way)) ways.push_back(way);
  }
  return ways;
}

// feeds: those of a marked group, where it stopped at one.
Taken takeWith(source_pieces::PlainWay way, const std::string& text, std::size_t base,
               std::size_t start, std::vector<uint64_t>* feeds = nullptr) {
  Taken taken{0, start, 0};
  source_pieces::MarkedGroup marked;
  taken.stopped = source_pieces::takePlainGroupsWay(way, text.data(), text.size(), base,
                                                    taken.start, taken.pieces, marked);
  taken.marked = marked.known;
  if (feeds != nullptr && marked.known) feeds->assign(marked.feeds, std::end(marked.feeds));
  return taken;
}

// Three groups of plain lines, then with some bytes changed: where each way stops, the piece
// under way there and the lines counted up to there.
TEST(SourcePieces, PlainGroupsAreTakenUntilALineMayHoldADirective) {
  std::string plain;  // one group: 6 lines of 40 characters, one of 16
  for (int i = 0; i < 6; ++i) plain += std::string(39, static_cast<char>('a' + i)) + "\n";
  plain += std::string(15, 'g') + "\n";
  const std::size_t g = source_pieces::kPlainGroupBytes;
  ASSERT_EQ(plain.size(), g);
  const std::string three = plain + plain + plain;
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string text = three;
    text.replace(at, bytes.size(), bytes);
    return text;
  };
  const Taken none{0, 0, 0};
  const Taken first{g, g, 7};
  const Taken markedFirst{0, 0, 0, true};
  const Taken markedSecond{g, g, 7, true};
  const Taken both{2 * g, 2 * g, 14};  // the third lacks the two bytes after it
  const Taken threeLines{2 * g, 2 * g, 3 + 7};
  struct Case {
    std::string text;
    Taken taken;
  };
  const Case cases[] = {
      {three, both},
      {plain + plain + "x", first},
      {plain + plain + "xx", both},
      {with(10, "#"), markedFirst},
      {with(g - 2, "#"), markedFirst},
      {with(g, "#"), markedSecond},
      {with(g + 10, "#"), markedSecond},
      {with(50, "inc"), markedFirst},
      {with(50, "InC"), markedFirst},
      {with(50, "iNC"), markedFirst},
      {with(50, "ink"), both},
      {with(50, "nc"), both},
      {with(50, "itc"), both},            // as in "switch"
      {with(g - 3, "inc"), markedFirst},  // "inc" at the end of a group, and across the edge
      {with(g - 2, "inc"), markedFirst},
      {with(g - 1, "inc"), markedFirst},
      {with(g, "inc"), markedSecond},
      {with(39, "\r#"), none},                                 // a bare CR too: cut block by block
      {with(g + 10, "#" + std::string(250, 'x')), {g, g, 7}},  // a line too long too
      {with(39, "\r\n"), both},                                // CR LF is one line end
      {with(63, "\r\n"), {2 * g, 2 * g, 15}},                  // across two blocks
      {with(g - 1, "\r\n"), both},                             // CR last, its LF after the group
      {with(g - 1, "\rx"), none},
      {with(39, "\r"), none},  // a bare CR
      {with(38, "\r\r"), none},
      {with(10, std::string(1, '\0')), both},
      {with(g + 159, "x"), {2 * g, 2 * g, 13}},  // a block without a line feed
      // Lines of 254 characters and more within a group.
      {std::string(253, 'x') + "\n\n\n" + plain + "xx", threeLines},
      {"\n" + std::string(253, 'x') + "\n\n" + plain + "xx", threeLines},
      {"\n" + std::string(254, 'x') + "\n" + plain + "xx", none},
      {std::string(255, 'x') + "\n" + plain + "xx", none},
      {std::string(256, 'x') + plain + "xx", none},  // no line feed at all
      {"\n" + std::string(127, 'x') + "\n" + std::string(126, 'x') + "\n" + plain + "xx",
       threeLines},
  };
  for (const Case& c : cases) {
    for (auto way : waysHere()) {
      EXPECT_EQ(takeWith(way, c.text, 0, 0), c.taken) << static_cast<int>(way) << " " << c.text;
    }
  }
  // The piece under way began before the group: a first line of 254 characters is taken, one of
  // 255 is not.
  const std::string text = std::string(216, 'x') + three;
  for (auto way : waysHere()) {
    EXPECT_EQ(takeWith(way, text, 216, 2), (Taken{216 + 2 * g, 216 + 2 * g, 14}))
        << static_cast<int>(way);
    EXPECT_EQ(takeWith(way, text, 216, 1), (Taken{216, 1, 0})) << static_cast<int>(way);
  }
}

// Every way takes the same groups of mixed and mostly plain text, from each start.
TEST(SourcePieces, EachWayOfTakingPlainGroupsAgrees) {
  for (unsigned seed : {21u, 22u, 23u, 24u}) {
    std::string text = mixedLines(seed, 64 * 200, true);
    if (seed % 2 == 0) {
      for (std::size_t i = 0; i < text.size(); i += 97) text[i] = "\r\n#IiNnCc"[(i / 97) % 10];
    }
    for (std::size_t base = 0; base + 300 < text.size(); base += 67) {
      std::size_t start = text.rfind('\n', base - (base == 0 ? 0 : 1));
      start = start == std::string::npos || base == 0 ? 0 : start + 1;
      std::vector<uint64_t> expectedFeeds;
      Taken expected =
          takeWith(source_pieces::PlainWay::kBytewise, text, base, start, &expectedFeeds);
      for (auto way : waysHere()) {
        std::vector<uint64_t> feeds;
        EXPECT_EQ(takeWith(way, text, base, start, &feeds), expected)
            << seed << " " << base << " " << static_cast<int>(way);
        EXPECT_EQ(feeds, expectedFeeds) << seed << " " << base << " " << static_cast<int>(way);
      }
    }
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
