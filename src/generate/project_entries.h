#pragma once
// The program list as the writers of a save see it: each entry's kind, determined afresh at the
// start of the save, and the names derived from an entry.

#include "config/program_entries.h"
#include "platform/fixed_text.h"

extern FileKind entryKinds[kProgramListSize];

void determineEntryKinds();
void resetEntryKinds();

// A derived name always fits: an entry's 126 characters, a full stop and a new extension.
using DerivedName = FixedText<131>;

void lowerCaseName(DerivedName& destination, const char* name);
void objectName(DerivedName& destination, const char* name);
void libraryName(DerivedName& destination, const char* name);
