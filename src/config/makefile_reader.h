#pragma once

#include "platform/dos.h"

void readMakefile(const char* name);
void parseMakefile(dos::File& file);

// The OBJS and LIBS items of the last reading that were left out because they hold a blank (a
// quoted "a b.obj" of a hand-edited makefile): no DOS name, and a save would write it as two.
struct RefusedEntries {
  static constexpr int16_t kKept = 8;
  FixedText<128> names[kKept];  // the first of them
  int16_t count = 0;            // all of them
};
extern RefusedEntries refusedEntries;
void resetRefusedEntries();

// Whether the file named is a makefile that this tool did not write: a regular file that is not
// empty and in which reading back finds no PROJ line (or that cannot be read). A missing file
// is not.
bool isForeignMakefile(const char* name);
