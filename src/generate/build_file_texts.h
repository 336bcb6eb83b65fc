#pragma once
// The build files of a save built in memory instead of on disk, byte for byte as the save would
// write them: what a check compares with the files there.

#include <cstdint>
#include <string>

#include "generate/build_file.h"
#include "generate/save_status.h"
#include "platform/fixed_text.h"

struct BuildFileText {
  FixedText<260> name;  // as the save names it
  std::string bytes;
};

struct BuildFileTexts {
  BuildFileText files[StagedFiles::kMostFiles];
  int16_t count = 0;
  // A file that could not be built (a line too long for the writer): its name and why.
  FixedText<260> failedName;
  FixedText<128> reason;
};

// The makefile, the linker command file and, when named, the batch file, in the order a save
// writes them, the sources scanned as a save scans them, in the steps of a save reported to
// status. False when one could not be built.
bool buildFileTexts(BuildFileTexts& texts, SaveStatus& status);
