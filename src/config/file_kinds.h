#pragma once
// The kinds of the Program List's entries, told by their names' extensions (the settings count
// them: ProjectSettings).

#include <cstdint>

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

FileKind fileKindOf(const char* name);
