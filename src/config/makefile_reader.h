#pragma once

#include <string>
#include <vector>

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

// The files that the rules of the makefile named list (filesOfRules), when it is this tool's,
// as a record of what the save that wrote it read: of its first kMostListingBytes, at most
// kMostListedFiles. None for a makefile that is missing, foreign or cannot be read.
constexpr int32_t kMostListingBytes = 1 << 20;
constexpr std::size_t kMostListedFiles = 8192;
std::vector<std::string> filesListedBy(const char* name);
