#pragma once
// The project as it was last read or saved: its names, its build mode and its list. Leaving
// compares the project with it, so that a question comes exactly when work would be lost.

#include <cstdint>

#include "config/program_list_record.h"
#include "platform/fixed_text.h"

struct ProjectSnapshot {
  FixedText<127> projectname;
  FixedText<127> makefilename;
  FixedText<127> batchfilename;
  bool debug = false;
  int16_t programcount = 0;
  FixedText<127> entries[kProgramListSize];
};

ProjectSnapshot takeProjectSnapshot();
bool projectDiffersFrom(const ProjectSnapshot& snapshot);
