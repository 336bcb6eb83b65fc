#pragma once
// Each entry's kind as the writers of a save see it, determined afresh at the start of the save.

#include "config/program_entries.h"

extern FileKind entryKinds[kProgramListSize];

void determineEntryKinds();
void resetEntryKinds();
