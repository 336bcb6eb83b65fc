#include "config/file_kinds.h"
#include "config/program_list_record.h"
#pragma once
// Each entry's kind as the writers of a save see it, determined afresh at the start of the save.

extern FileKind entryKinds[kProgramListSize];

void determineEntryKinds();
void resetEntryKinds();
