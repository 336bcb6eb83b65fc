#pragma once
// The line lexer shared by the configuration reader and the makefile reader.

#include <cstddef>
#include <cstdint>

#include "platform/fixed_text.h"

// A digit begins a word like any other name character: a file name such as 3DMATH.C is a name,
// and the readers have no numbers of their own.
enum TokenClass : int16_t { TokenNone = 0, TokenWord = 5, TokenQuoted = 6 };
constexpr int16_t EndOfLine = -10;

// A physical line of trpsx.ini or a makefile is read whole into the buffer; a longer one (far
// beyond anything written by hand or by the tool) is cut, its rest passed over. The cursor, 16
// bits wide, reaches every place in it.
constexpr std::size_t kLineBufferSize = 32768;

struct LineTokenizer {
  FixedText<kLineBufferSize> line;  // one line, without its end
  int16_t cursor = 0;
  FixedText<128> tokenText;
  int16_t tokenClass = TokenNone;
  int16_t tokenCode = 0;
};

extern LineTokenizer tokenizer;
void resetTokenizer();

void startLine();
int16_t nextToken();
void restOfLine();
// Index of the first entry equal to word in a table that ends with "", or -1.
int16_t findKeyword(const char* word, const char* const* table);
