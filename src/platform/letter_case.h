#pragma once
// Letter case as DOS knows it: only the letters A to Z have two cases.

#include "platform/fixed_text.h"

// Inline: every name of every path goes through them character by character.
inline char upperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char lowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void upperCase(TextSpan text);
void lowerCase(TextSpan text);
bool equalIgnoringCase(const char* a, const char* b);
// Whether text begins with prefix, a text in lower case, when its letters are turned to lower case.
bool startsIgnoringCase(const char* text, const char* prefix);
