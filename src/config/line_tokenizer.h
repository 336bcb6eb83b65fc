#pragma once
// The line lexer shared by the configuration reader and the makefile reader.

#include <cstdint>

#include "platform/fixed_text.h"

enum TokenClass : int16_t { TokenNone = 0, TokenNumber = 3, TokenWord = 5, TokenQuoted = 6 };
constexpr int16_t EndOfLine = -10;

struct LineTokenizer {
  FixedText<256> line;  // filled by a line read, at most 254 characters
  int16_t cursor = 0;
  FixedText<128> tokenText;
  int16_t tokenClass = TokenNone;
  int16_t tokenCode = 0;
};

extern LineTokenizer tokenizer;

void startLine();
int16_t nextToken();
void restOfLine();
// Index of the first entry equal to word in a table that ends with "", or -1.
int16_t findKeyword(const char* word, const char* const* table);
