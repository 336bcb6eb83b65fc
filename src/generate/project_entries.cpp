/*
 * Holds the kind of each program list entry under the entry's own index, and derives lower-case
 * names from entries. determineEntryKinds must run again after the list changes; it sets the first
 * programcount kinds and leaves the rest as they were.
 */
#include "generate/project_entries.h"

#include "config/settings.h"
#include "platform/letter_case.h"

FileKind entryKinds[kProgramListSize];

void determineEntryKinds() {
  for (int16_t i = 0; i < settings.programcount; ++i) {
    entryKinds[i] = fileKindOf(programList.entries[i].c_str());
  }
}

void lowerCaseName(DerivedName& destination, const char* name) {
  destination.assign(name);
  lowerCase(destination);
}

// `MAIN.C` with "obj" becomes `main.obj`.
static void lowerCaseWithExtension(DerivedName& destination, const char* name,
                                   const char* extension) {
  DerivedName lower;
  lowerCaseName(lower, name);
  replaceExtension(destination, lower.c_str(), extension);
}

void objectName(DerivedName& destination, const char* name) {
  lowerCaseWithExtension(destination, name, "obj");
}

void libraryName(DerivedName& destination, const char* name) {
  lowerCaseWithExtension(destination, name, "lib");
}

void resetEntryKinds() {
  for (FileKind& kind : entryKinds) kind = KindC;
}
