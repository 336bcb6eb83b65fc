// The line tokenizer over any line: every token stays inside the line, the cursor only moves
// forward, and a walk over the line ends at its end, as the readers walk it.

#include <cstring>
#include <string>

#include "config/line_tokenizer.h"
#include "fuzz_check.h"
#include "fuzz_targets.h"

namespace {

bool holdsLineEnd(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

// The token just read, against the line it came from.
void checkToken(int16_t tokenClass, const std::string& line) {
  const char* text = tokenizer.tokenText.c_str();
  if (tokenizer.tokenCode == EndOfLine) {
    fuzzCheck(tokenClass == TokenNone, "the end of the line has a token class");
    return;
  }
  if (tokenClass == TokenNone) return;
  fuzzCheck(tokenClass == TokenWord || tokenClass == TokenQuoted,
            "unknown token class " + std::to_string(tokenClass));
  // A token never reaches past a line end: the readers store token texts as single-line values.
  fuzzCheck(!holdsLineEnd(text), "a token holds a line end");
  fuzzCheck(line.find(text) != std::string::npos, "a token text that is not in the line");
  if (tokenClass == TokenWord) {
    fuzzCheck(text[0] != '\0', "an empty word");
    fuzzCheck(std::strpbrk(text, " \t") == nullptr, "a word holds a blank");
  }
  if (tokenClass == TokenQuoted)
    fuzzCheck(std::strchr(text, '"') == nullptr, "a quote in a quoted token");
}

}  // namespace

// The first byte says after how many tokens the rest of the line is taken whole (as the readers
// take a value after its "="); the other bytes are the line.
void fuzzLineTokenizer(const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int restAfter = data[0];
  tokenizer.line.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string line = tokenizer.line.c_str();
  const int16_t length = static_cast<int16_t>(line.size());

  startLine();
  int tokens = 0;
  // Each step moves the cursor on or ends the walk: more steps than characters is a loop.
  for (int steps = 0;; ++steps) {
    fuzzCheck(steps <= 2 * length + 4, "the walk over the line does not end");
    const int16_t before = tokenizer.cursor;
    if (tokens == restAfter) {
      restOfLine();
      fuzzCheck(!holdsLineEnd(tokenizer.tokenText.c_str()),
                "the rest of the line holds a line end");
      fuzzCheck(line.find(tokenizer.tokenText.c_str()) != std::string::npos,
                "the rest of the line is not in the line");
    } else {
      const int16_t tokenClass = nextToken();
      checkToken(tokenClass, line);
      if (tokenizer.tokenCode == EndOfLine) {
        fuzzCheck(nextToken() == TokenNone && tokenizer.tokenCode == EndOfLine,
                  "the end of the line is not reported again");
        break;
      }
    }
    ++tokens;
    fuzzCheck(tokenizer.cursor >= before, "the cursor moved back");
    fuzzCheck(tokenizer.cursor <= length, "the cursor is past the end of the line");
    if (tokenizer.cursor == before) {
      if (before >= length) break;
      ++tokenizer.cursor;  // a character that begins no token is stepped over, as the readers do
    }
  }
}
