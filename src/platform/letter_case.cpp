/*
 * Works on zero-terminated text in place, a character at a time, stopping at the terminator.
 */
#include "platform/letter_case.h"

void upperCase(TextSpan text) {
  for (char* c = text.data(); *c != '\0'; ++c) *c = upperLetter(*c);
}

void lowerCase(TextSpan text) {
  for (char* c = text.data(); *c != '\0'; ++c) *c = lowerLetter(*c);
}

bool equalIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && upperLetter(*a) == upperLetter(*b); ++a, ++b) {
  }
  // True only when both ended together: "AB" against "abc" compares '\0' with 'C'.
  return upperLetter(*a) == upperLetter(*b);
}

bool startsIgnoringCase(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (lowerLetter(*text) != *prefix) return false;
  }
  return true;
}
