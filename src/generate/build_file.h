#pragma once
// Writing one build file whole, and telling the user when a save could not.

#include "generate/text_output.h"

// Creates path, fills it and closes it. 0 when every step succeeded; otherwise the first DOS
// error, with nothing more written after it, the old file left as it was, and the system's
// reason in failure.
int writeBuildFile(const char* path, void (*fill)(TextOutput& output), FixedText<128>& failure);

// The progress window of a save (its caption is printed by the caller); false when it could not
// be opened, and then it must not be closed either.
bool openProgressWindow();

// Shows which file could not be written and why, sounds the error tone and waits for a key;
// the screen is restored afterwards. Returns 1, the result of a failed save.
int reportSaveFailure(const char* path, const char* reason);
