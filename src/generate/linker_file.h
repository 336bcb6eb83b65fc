#pragma once
// The linker command file: load address, groups and sections, the project's objects and
// libraries, the system libraries and the entry point.

#include "generate/text_output.h"

// Fills the open, empty file; uses the entry kinds of the save in progress.
void writeLinkerFile(TextOutput& output);
