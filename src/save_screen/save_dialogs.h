#pragma once
// What a save on the screen asks and tells: whether a makefile that this tool did not write may
// be replaced, and why a save failed.

#include "generate/save_build_files.h"

// "<NAME> was not written by TRELVAN." / "Replace it ? (Y/N)" in the double-framed prompt of a
// missing include file; waits for Y or N. True for Y.
bool askReplaceMakefile(const char* makefileName);

// Shows which directory could not be entered or which file could not be written, and why;
// sounds the error tone and waits for a key. The screen is restored afterwards.
void showSaveFailure(const SaveResult& result);
