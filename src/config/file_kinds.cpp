/*
 * Tells a file's kind by the text after its last '.', ignoring letter case, and groups the kinds
 * by their part in a build.
 */
#include "config/file_kinds.h"

#include <cstring>

#include "platform/letter_case.h"

// In FileKind order: fileKindOf returns the matching index as the kind.
const char* const fileKindNames[5] = {"C", "CPP", "ASM", "OBJ", "LIB"};

bool isSourceKind(FileKind kind) { return kind == KindC || kind == KindCpp || kind == KindAsm; }

bool isObjectKind(FileKind kind) { return isSourceKind(kind) || kind == KindObj; }

bool isLibraryKind(FileKind kind) { return kind == KindLib; }

FileKind fileKindOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return KindUnknown;
  for (int16_t kind = KindC; kind <= KindLib; ++kind) {
    if (equalIgnoringCase(dot + 1, fileKindNames[kind])) return static_cast<FileKind>(kind);
  }
  return KindUnknown;
}
