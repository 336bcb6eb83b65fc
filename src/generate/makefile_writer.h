#pragma once
// Writing the makefile (and, beside it, the linker command file) on a save.

#include "generate/build_file.h"
#include "generate/save_status.h"
#include "generate/text_output.h"

// Writes the makefile, then the linker command file, as the next files of the save's set, as the
// step WritingProgramList of status. 0 when both are complete; otherwise the first DOS error,
// and the set tells which file failed and why.
int processProgramList(StagedFiles& staged, SaveStatus& status);

// The whole makefile (its scan reporting to status), and the name of the linker command file
// beside it.
void fillMakefile(TextOutput& output, SaveStatus& status);
void linkerFileName(FixedText<131>& name);

// The sections of the makefile, in the order written. Each stops at the output's first failure.
void writeBanner(TextOutput& output);
void writeHeader(TextOutput& output);
void writeObjectList(TextOutput& output);
void writeLibraryList(TextOutput& output);
void writeObjectRules(TextOutput& output, SaveStatus& status);
void writeToolRules(TextOutput& output);
