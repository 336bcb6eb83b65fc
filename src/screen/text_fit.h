#pragma once
// Texts cut to the room a window has for them.

#include <cstddef>

#include "platform/fixed_text.h"

// The text whole when it fits in room characters, otherwise "..." and its end: a path is told
// apart by its last names.
void fitByEnd(TextSpan shown, const char* text, std::size_t room);
