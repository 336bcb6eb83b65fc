#pragma once
// The project's files in list order, their kinds and the name operations they share.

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

constexpr int16_t kProgramListSize = 250;

struct ProgramList {
  FixedText<127> entries[kProgramListSize];
};

// Where the tool was started, the project's place: its files enter the list by name alone.
extern int16_t startDrive;  // 1 = A
extern FixedText<260> startDirectory;

extern ProgramList programList;  // count and counters live in ProjectSettings

FileKind fileKindOf(const char* name);
// Returns false when the result had to be cut to fit.
bool replaceExtension(TextSpan destination, const char* source, const char* extension);
const char* fileNamePart(const char* path);
// Returns false (and leaves destination empty) when the name does not fit an entry.
bool listName(TextSpan destination, const char* fileName);

int16_t findEntry(const char* name);
void appendEntry(const char* fileName);
void insertAtTop(const char* name);
void moveToTop(const char* name);
void bringToTop(int16_t focusNumber);
void removeEntry(const char* name);
void clearList();
