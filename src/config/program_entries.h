#pragma once
// The Program List's entries and their kinds, kept with the settings that count them
// (ProjectSettings), and the name operations on them that need nothing else.

#include <cstdint>

#include "platform/fixed_text.h"

enum FileKind : int16_t {
  KindC = 0,
  KindCpp = 1,
  KindAsm = 2,
  KindObj = 3,
  KindLib = 4,
  KindUnknown = 5,
};

extern const char* const fileKindNames[5];  // "C", "CPP", "ASM", "OBJ", "LIB"

bool isSourceKind(FileKind kind);  // compiled, so it gets a dependency rule
bool isObjectKind(FileKind kind);  // linked as an object: sources and OBJ entries
bool isLibraryKind(FileKind kind);

constexpr int16_t kProgramListSize = 250;

struct ProgramList {
  FixedText<127> entries[kProgramListSize];
};

extern ProgramList programList;  // count and counters live in ProjectSettings
void resetProgramEntries();

FileKind fileKindOf(const char* name);
// Returns false when the result had to be cut to fit.
bool replaceExtension(TextSpan destination, const char* source, const char* extension);
const char* fileNamePart(const char* path);
