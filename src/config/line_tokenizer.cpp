// The line lexer: one line in the buffer, a cursor into it, and the last token read.
//
// Every scan reads the line through FixedText's index, which gives the terminator past the
// field, so no token can run off the buffer even when the line holds no terminator or line end.
// A line ends at a carriage return, a line feed or the end of the text alike: files written on
// hosts whose editors end lines with a bare line feed read as the same lines.

#include "config/line_tokenizer.h"

#include <cstring>

LineTokenizer tokenizer;

namespace {

constexpr const char* kSeparators = ";:[]#=&";

unsigned char at(int16_t position) {
  return static_cast<unsigned char>(tokenizer.line[static_cast<std::size_t>(position)]);
}

bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n' || c == '\0'; }
bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool isSeparator(unsigned char c) { return c != '\0' && std::strchr(kSeparators, c) != nullptr; }

bool beginsWord(unsigned char c) {
  return c >= 31 && c != ' ' && std::strchr("<>:/|\".", c) == nullptr;
}

void skipBlanks() {
  while (isBlank(at(tokenizer.cursor))) ++tokenizer.cursor;
}

// The token text is the line from begin to end (cut at the token text's field); the cursor is
// left where the caller puts it, past the whole token.
void takeText(int16_t begin, int16_t end) {
  tokenizer.tokenText.assign(tokenizer.line.c_str() + begin, static_cast<std::size_t>(end - begin));
}

// Runs from the cursor while stop() is false and the line has not ended; returns the end.
template <typename Stop>
int16_t scanUntil(int16_t from, Stop stop) {
  int16_t position = from;
  while (!isLineEnd(at(position)) && !stop(at(position))) ++position;
  return position;
}

}  // namespace

void startLine() {
  tokenizer.cursor = 0;
  tokenizer.tokenText.clear();
}

int16_t nextToken() {
  tokenizer.tokenClass = TokenNone;
  tokenizer.tokenCode = 0;
  skipBlanks();
  const int16_t begin = tokenizer.cursor;
  const unsigned char c = at(begin);

  if (isLineEnd(c)) {
    // The cursor stays, so every later call reports the end of the line again.
    tokenizer.tokenCode = EndOfLine;
    tokenizer.tokenText.assign("\r\n");
  } else if (isSeparator(c)) {
    tokenizer.tokenCode = c;
    takeText(begin, static_cast<int16_t>(begin + 1));
    tokenizer.cursor = static_cast<int16_t>(begin + 1);
  } else if (c == '"') {
    const int16_t end =
        scanUntil(static_cast<int16_t>(begin + 1), [](unsigned char x) { return x == '"'; });
    takeText(static_cast<int16_t>(begin + 1), end);
    // Without a closing quote the cursor stays on the line end.
    tokenizer.cursor = at(end) == '"' ? static_cast<int16_t>(end + 1) : end;
    tokenizer.tokenClass = TokenQuoted;
  } else if (beginsWord(c)) {
    const int16_t end = scanUntil(begin, isBlank);
    takeText(begin, end);
    tokenizer.cursor = end;
    tokenizer.tokenClass = TokenWord;
  }
  // Any other character begins no token: the cursor and the token text stay as they were.
  return tokenizer.tokenClass;
}

void restOfLine() {
  skipBlanks();
  const int16_t begin = tokenizer.cursor;
  const int16_t end = scanUntil(begin, [](unsigned char) { return false; });
  takeText(begin, end);
  const unsigned char stop = at(end);
  tokenizer.cursor = stop == '\r' || stop == '\n' ? static_cast<int16_t>(end + 1) : end;
}

int16_t findKeyword(const char* word, const char* const* table) {
  for (int16_t index = 0; table[index][0] != '\0'; ++index) {
    if (std::strcmp(word, table[index]) == 0) return index;
  }
  return -1;
}

void resetTokenizer() { tokenizer = LineTokenizer{}; }
