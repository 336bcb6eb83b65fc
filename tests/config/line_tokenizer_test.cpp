/*
 * Runs the global tokenizer over single lines and compares its class, code, text and cursor after
 * each call. load puts a line in place and calls startLine; nextToken then moves on token by
 * token, and restOfLine takes what is left as one text. findKeyword is separate from this state
 * and searches a table that ends at an empty entry.
 */
#include "config/line_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one nextToken call should leave behind. cursorAfter is the offset of the first character
// not yet consumed; the end-of-line token does not move past the line end, so "debug = yes\r\n"
// stays at 11.
struct Token {
  int16_t tokenClass;
  int16_t code;
  std::string text;
  int16_t cursorAfter;
};

Token word(const std::string& text, int16_t cursor) { return {TokenWord, 0, text, cursor}; }
Token quoted(const std::string& text, int16_t cursor) { return {TokenQuoted, 0, text, cursor}; }
// Separators, the line end and "no token" share the class TokenNone, so only the code tells them
// apart: the character itself, EndOfLine or 0.
Token separator(char c, int16_t cursor) {
  return {TokenNone, static_cast<int16_t>(c), std::string(1, c), cursor};
}
// The text is "\r\n" however the line ended, even if it had no line end at all.
Token endOfLine(int16_t cursor) { return {TokenNone, EndOfLine, "\r\n", cursor}; }
// No token: the cursor does not move on and the token text stays the previous one.
Token noToken(const std::string& previousText, int16_t cursor) {
  // Blanks before the character are skipped, but the character itself is not: in "w <x" the cursor
  // stops at 2 on each further call. A loop that waits only for EndOfLine would not finish on such
  // a line.
  return {TokenNone, 0, previousText, cursor};
}

void load(const std::string& line) {
  // startLine has to follow the new text, or the cursor and token text of the line before would
  // carry over.
  tokenizer.line.assign(line.data(), line.size());
  startLine();
}

struct Case {
  std::string line;
  std::vector<Token> tokens;
};

TEST(LineTokenizer, SplitsLinesIntoTokens) {
  const std::string longWord(300, 'w');
  constexpr int16_t kLongestLine = static_cast<int16_t>(kLineBufferSize - 1);
  // Quotes are left out of the text but counted by the cursor: "a b" in quotes gives three
  // characters and moves it to 5. A quote left open ends at the line end. In a line of blanks
  // alone the cursor passes them, here six, before the end is reported.
  const Case cases[] = {
      {"debug = yes\r\n", {word("debug", 5), separator('=', 7), word("yes", 11), endOfLine(11)}},
      {";:[]#=&\r\n",
       {separator(';', 1), separator(':', 2), separator('[', 3), separator(']', 4),
        separator('#', 5), separator('=', 6), separator('&', 7), endOfLine(7)}},
      // A word runs to the next blank; separators inside it belong to it.
      {"[section]\r\n", {separator('[', 1), word("section]", 9), endOfLine(9)}},
      {"debug=yes\r\n", {word("debug=yes", 9), endOfLine(9)}},
      {"C:\\SRC\\GFX.CPP $(PROJ).cpe a|b\r\n",
       {word("C:\\SRC\\GFX.CPP", 14), word("$(PROJ).cpe", 26), word("a|b", 30), endOfLine(30)}},
      {"\tname\t=\tvalue\r\n",
       {word("name", 5), separator('=', 7), word("value", 13), endOfLine(13)}},
      // A digit begins a word: a name such as 3dmath.obj is one, separators and all.
      {"123=abc 3dmath.obj;y\r\n", {word("123=abc", 7), word("3dmath.obj;y", 20), endOfLine(20)}},
      {"\"a b\" x\r\n", {quoted("a b", 5), word("x", 7), endOfLine(7)}},
      {"\"\"\r\n", {quoted("", 2), endOfLine(2)}},
      {"\"open text\r\n", {quoted("open text", 10), endOfLine(10)}},
      {"\"open at lf\nx", {quoted("open at lf", 11), endOfLine(11)}},
      {"\"open at end", {quoted("open at end", 12), endOfLine(12)}},
      {"\xDB\xDB Linking\r\n", {word("\xDB\xDB", 2), word("Linking", 10), endOfLine(10)}},
      {"\x1f"
       "a\r\n",
       {word("\x1f"
             "a",
             2),
        endOfLine(2)}},
      // A bare line feed ends the line as a carriage return does.
      {"a b\n", {word("a", 1), word("b", 3), endOfLine(3)}},
      {"a\rb\r\n", {word("a", 1), endOfLine(1)}},
      {"a\nb\r\n", {word("a", 1), endOfLine(1)}},
      {"last", {word("last", 4), endOfLine(4)}},
      {"12", {word("12", 2), endOfLine(2)}},
      {"", {endOfLine(0)}},
      {"   \t  \r\n", {endOfLine(6)}},
      // Characters that begin no token.
      {"w <x", {word("w", 1), noToken("w", 2), noToken("w", 2)}},
      {".c.obj :\r\n", {noToken("", 0)}},
      {"> / | \x01", {noToken("", 0)}},
      {"a \x01", {word("a", 1), noToken("a", 2)}},
      // The token text keeps 127 characters of a long word, and the cursor still moves past
      // the whole word.
      {longWord, {word(std::string(127, 'w'), 300), endOfLine(300)}},
      {"k = " + longWord,
       {word("k", 1), separator('=', 3), word(std::string(127, 'w'), 304), endOfLine(304)}},
      // A line that fills the buffer: the 16-bit cursor reaches its end.
      {std::string(kLineBufferSize - 1, 'w'),
       {word(std::string(127, 'w'), kLongestLine), endOfLine(kLongestLine)}},
  };
  for (const Case& c : cases) {
    load(c.line);
    for (std::size_t i = 0; i < c.tokens.size(); ++i) {
      const Token& expected = c.tokens[i];
      const int16_t tokenClass = nextToken();
      SCOPED_TRACE("line \"" + c.line.substr(0, 40) + "\" token " + std::to_string(i));
      EXPECT_EQ(tokenClass, expected.tokenClass);
      // The class is both returned and kept in the global, and the two must agree, as callers may
      // use either.
      EXPECT_EQ(tokenizer.tokenClass, expected.tokenClass);
      EXPECT_EQ(tokenizer.tokenCode, expected.code);
      EXPECT_EQ(std::string(tokenizer.tokenText.c_str()), expected.text);
      EXPECT_EQ(tokenizer.cursor, expected.cursorAfter);
    }
    // At the end of the line every further call reports the end again.
    if (c.tokens.back().code == EndOfLine) {
      nextToken();
      EXPECT_EQ(tokenizer.tokenCode, EndOfLine) << c.line;
      EXPECT_EQ(tokenizer.cursor, c.tokens.back().cursorAfter) << c.line;
    }
  }
}

TEST(LineTokenizer, StartLineRewindsAndClearsTheTokenText) {
  load("abc def\r\n");
  // Two tokens are read first so that both the cursor and the token text have something to reset.
  // The same line can then be read again without being loaded anew.
  nextToken();
  nextToken();
  startLine();
  EXPECT_EQ(tokenizer.cursor, 0);
  EXPECT_TRUE(tokenizer.tokenText.empty());
  EXPECT_EQ(nextToken(), TokenWord);
  EXPECT_EQ(tokenizer.tokenText, "abc");
}

TEST(LineTokenizer, RestOfLineTakesEverythingToTheLineEnd) {
  struct RestCase {
    std::string line;
    int tokensBefore;
    std::string expected;
    int16_t cursorAfter;
  };
  // Leading blanks are skipped and the text runs to the first CR or LF. Unlike nextToken, the
  // cursor also passes that one character: "key = v" ends at 7, with a line feed behind it at 8. A
  // long rest is cut to 127 characters, but the cursor still covers all of it: 6 + 200 + 1 = 207.
  const RestCase cases[] = {
      {"key = value ; remark  \r\n", 2, "value ; remark  ", 23},
      {"key =   \"quoted\" rest\r\n", 2, "\"quoted\" rest", 22},
      {"key =\r\n", 2, "", 6},
      {"key = v\nnext", 2, "v", 8},
      {"key = v\rnext", 2, "v", 8},
      {"key = v", 2, "v", 7},
      {"key = " + std::string(200, 'x') + "\r\n", 2, std::string(127, 'x'), 207},
      {"  whole line", 0, "whole line", 12},
  };
  for (const RestCase& c : cases) {
    load(c.line);
    for (int i = 0; i < c.tokensBefore; ++i) nextToken();
    const int16_t tokenClass = tokenizer.tokenClass;
    const int16_t tokenCode = tokenizer.tokenCode;
    restOfLine();
    EXPECT_EQ(std::string(tokenizer.tokenText.c_str()), c.expected) << c.line;
    EXPECT_EQ(tokenizer.cursor, c.cursorAfter) << c.line;
    // The class and code stay those of the last token.
    EXPECT_EQ(tokenizer.tokenClass, tokenClass) << c.line;
    EXPECT_EQ(tokenizer.tokenCode, tokenCode) << c.line;
  }
}

TEST(LineTokenizer, FindKeywordMatchesExactlyUpToTheEmptyEntry) {
  // The empty entry ends the search, so "after" is not found, and an empty word gives -1 and not
  // 3. Words must match whole and in the same case, which rules out "PRO" and "ALL".
  const char* const table[] = {"PROJ", "DEBUG", "all", "", "after"};
  struct LookupCase {
    const char* word;
    int16_t index;
  };
  const LookupCase cases[] = {
      {"PROJ", 0}, {"DEBUG", 1}, {"all", 2}, {"proj", -1},
      {"ALL", -1}, {"PRO", -1},  {"", -1},   {"after", -1},
  };
  for (const LookupCase& c : cases) EXPECT_EQ(findKeyword(c.word, table), c.index) << c.word;
}

}  // namespace
