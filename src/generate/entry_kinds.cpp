/*
 * Fills a table parallel to programList.entries; slots from settings.programcount on keep their
 * earlier kinds.
 */
#include "generate/entry_kinds.h"

#include "config/settings.h"

FileKind entryKinds[kProgramListSize];

void determineEntryKinds() {
  for (int16_t i = 0; i < settings.programcount; ++i) {
    entryKinds[i] = fileKindOf(programList.entries[i].c_str());
  }
}

void resetEntryKinds() {
  for (FileKind& kind : entryKinds) kind = KindC;
}
