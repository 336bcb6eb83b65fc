#pragma once
// Writing the makefile (and, beside it, the linker command file) on a save.

#include "generate/text_output.h"

// 0 when both files were written; otherwise the user has been told which file failed and why.
int processProgramList();

// The sections of the makefile, in the order written. Each stops at the output's first failure.
void writeBanner(TextOutput& output);
void writeHeader(TextOutput& output);
void writeObjectList(TextOutput& output);
void writeLibraryList(TextOutput& output);
void writeObjectRules(TextOutput& output);
void writeToolRules(TextOutput& output);
