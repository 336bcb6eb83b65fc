#pragma once
// Letter case as DOS names know it: only the letters A to Z have two cases.

#include "platform/fixed_text.h"

void upperCase(TextSpan text);
void lowerCase(TextSpan text);
bool equalIgnoringCase(const char* a, const char* b);
