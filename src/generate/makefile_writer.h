#pragma once
// Writing the makefile (and, beside it, the linker command file) on a save.

#include "platform/dos.h"

// 0 when both files were written; otherwise the user has been told which file failed and why.
int processProgramList();
int writeBanner(dos::File& output);
int writeHeader(dos::File& output);
int writeObjectList(dos::File& output);
int writeLibraryList(dos::File& output);
int writeObjectRules(dos::File& output);
int writeToolRules(dos::File& output);
