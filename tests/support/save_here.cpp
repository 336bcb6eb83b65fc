/*
 * Runs saveBuildFiles on the current drive and directory, with the caller's status or a
 * TestSaveStatus, and can turn the result into 0 or 1 with a log line.
 */
#include "support/save_here.h"

#include <cstdio>

#include "platform/dos.h"

SaveResult saveHere(SaveStatus& status) {
  FixedText<260> directory;
  dos::currentDirectory(directory);
  return saveBuildFiles(dos::currentDrive(), directory.c_str(), status);
}

SaveResult saveHere() {
  TestSaveStatus status;
  return saveHere(status);
}

int saveHereStatus() {
  SaveResult result = saveHere();
  if (result.outcome == Saved) return 0;
  std::fprintf(stderr, "save: outcome %d, %s: %s\n", result.outcome, result.failedName.c_str(),
               result.reason.c_str());
  return 1;
}
