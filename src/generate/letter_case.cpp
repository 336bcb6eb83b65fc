/*
 * Changes and compares text in the 26 ASCII letters alone; other bytes, accented letters included,
 * pass through unchanged.
 */
#include "generate/letter_case.h"

static char upperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

static char lowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void upperCase(TextSpan text) {
  for (char* c = text.data(); *c != '\0'; ++c) *c = upperLetter(*c);
}

void lowerCase(TextSpan text) {
  for (char* c = text.data(); *c != '\0'; ++c) *c = lowerLetter(*c);
}

bool equalIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && upperLetter(*a) == upperLetter(*b); ++a, ++b) {
  }
  // Both must have ended: "ab" against "ABC" stops with NUL against 'C' and is unequal.
  return upperLetter(*a) == upperLetter(*b);
}
