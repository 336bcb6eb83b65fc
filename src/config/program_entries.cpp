// The Program List's record and the name operations that need nothing but the name.

#include "config/program_entries.h"

#include <cstring>

#include "platform/letter_case.h"

ProgramList programList;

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

bool replaceExtension(TextSpan destination, const char* source, const char* extension) {
  const char* dot = std::strrchr(source, '.');
  std::size_t baseLength =
      dot != nullptr ? static_cast<std::size_t>(dot - source) : std::strlen(source);
  // The source may be the destination itself: assign moves the base in place first.
  bool whole = destination.assign(source, baseLength);
  whole = destination.append(".") && whole;
  return destination.append(extension) && whole;
}

const char* fileNamePart(const char* path) {
  const char* backslash = std::strrchr(path, '\\');
  return backslash != nullptr ? backslash + 1 : path;
}

void resetProgramEntries() { programList = ProgramList{}; }
