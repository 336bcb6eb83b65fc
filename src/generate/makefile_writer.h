#pragma once
// Writing the makefile (and, beside it, the linker command file) on a save.

#include "generate/build_file.h"
#include "generate/text_output.h"

// Writes the makefile, then the linker command file, as the next files of the save's set, with
// the progress window open meanwhile. 0 when both are complete; otherwise 1, and the set tells
// which file failed and why.
int processProgramList(StagedFiles& staged);

// The whole makefile, and the name of the linker command file beside it.
void fillMakefile(TextOutput& output);
void linkerFileName(FixedText<131>& name);

// The sections of the makefile, in the order written. Each stops at the output's first failure.
void writeBanner(TextOutput& output);
void writeHeader(TextOutput& output);
void writeObjectList(TextOutput& output);
void writeLibraryList(TextOutput& output);
void writeObjectRules(TextOutput& output);
void writeToolRules(TextOutput& output);
