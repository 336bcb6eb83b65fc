#pragma once
// The names the build files give an entry: in lower case, and its object or library.

#include "platform/fixed_text.h"

// A derived name always fits: an entry's 126 characters, a full stop and a new extension.
using DerivedName = FixedText<131>;

void lowerCaseName(DerivedName& destination, const char* name);
void objectName(DerivedName& destination, const char* name);
void libraryName(DerivedName& destination, const char* name);
