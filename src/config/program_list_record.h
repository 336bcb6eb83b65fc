#pragma once
// The Program List's record: its entries, each a project path. Their count and the counters of
// their kinds live in the settings (ProjectSettings).

#include <cstdint>

#include "platform/fixed_text.h"

constexpr int16_t kProgramListSize = 250;

struct ProgramList {
  FixedText<127> entries[kProgramListSize];
};

extern ProgramList programList;
void resetProgramEntries();
