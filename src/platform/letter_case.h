#pragma once
// Letter case as DOS knows it: only the letters A to Z have two cases.

#include "platform/fixed_text.h"

char upperLetter(char c);
char lowerLetter(char c);

void upperCase(TextSpan text);
void lowerCase(TextSpan text);
bool equalIgnoringCase(const char* a, const char* b);
// Whether text begins with prefix, a text in lower case, when its letters are turned to lower case.
bool startsIgnoringCase(const char* text, const char* prefix);
