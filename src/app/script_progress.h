#pragma once
// What a save or check without a screen tells as it scans: one progress line on stderr, updated
// in place, when stderr is a terminal; a warning for each include file that is not found.

#include <cstdint>
#include <string>

#include "generate/scan_hooks.h"

// "trelvan: 2 of 12 sources done, now GFX.CPP", cut to fit a terminal of the given width
// without wrapping (a wrapped line could not be overwritten in place).
std::string progressLineText(int32_t done, int32_t total, const char* source, int columns);

// Puts the scan's hooks to these: warnings on stderr instead of the question (the scan goes on
// as after Y), the progress line instead of the window's row. Nothing is drawn or sounded.
void useScriptScanHooks();
// Clears the progress line, if one is shown, and gives the scan its screen hooks back.
void endScriptScan();
