#pragma once

#include "platform/dos.h"

void readMakefile(const char* name);
void parseMakefile(dos::File& file);

// Whether the file named is a makefile that this tool did not write: a regular file that is not
// empty and in which reading back finds no PROJ line (or that cannot be read). A missing file
// is not.
bool isForeignMakefile(const char* name);
