#pragma once
// The name operations on the Program List's entries that need nothing but the name.

#include "platform/fixed_text.h"

// Returns false when the result had to be cut to fit.
bool replaceExtension(TextSpan destination, const char* source, const char* extension);
// The part after the last '\', the whole path when it has none.
const char* fileNamePart(const char* path);
