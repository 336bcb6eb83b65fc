/*
 * Copies the project's names, build mode and program list from the shared settings and programList
 * into a value of its own, and later compares that copy with the same globals, stopping at the
 * first difference.
 */
#include "project/project_snapshot.h"

#include <cstring>

#include "config/settings.h"

ProjectSnapshot takeProjectSnapshot() {
  ProjectSnapshot snapshot;
  snapshot.projectname = settings.projectname;
  snapshot.makefilename = settings.makefilename;
  snapshot.batchfilename = settings.batchfilename;
  snapshot.debug = settings.debug != 0;
  snapshot.programcount = settings.programcount;
  // The second limit keeps a count larger than the array from writing past snapshot.entries.
  for (int16_t i = 0; i < settings.programcount && i < kProgramListSize; ++i) {
    snapshot.entries[i] = programList.entries[i];
  }
  return snapshot;
}

bool projectDiffersFrom(const ProjectSnapshot& snapshot) {
  auto same = [](const FixedText<127>& left, const FixedText<127>& right) {
    return std::strcmp(left.c_str(), right.c_str()) == 0;
  };
  if (!same(snapshot.projectname, settings.projectname) ||
      !same(snapshot.makefilename, settings.makefilename) ||
      !same(snapshot.batchfilename, settings.batchfilename) ||
      snapshot.debug != (settings.debug != 0) || snapshot.programcount != settings.programcount) {
    return true;
  }
  // The counts are equal by now, so one bound serves both lists; entries past the count are not
  // compared.
  for (int16_t i = 0; i < snapshot.programcount && i < kProgramListSize; ++i) {
    if (!same(snapshot.entries[i], programList.entries[i])) return true;
  }
  return false;
}
