#pragma once
// Writing the build files of a save as one set: each file that changes whole to a temporary
// beside it, and only when every one is complete, all of them put in place; a file that comes
// out as it already is stays as it is.

#include <cstdint>
#include <functional>

#include "generate/text_output.h"

struct StagedFiles {
  static constexpr int16_t kMostFiles = 3;  // the makefile, the linker file, the batch file

  // Let go before they are put in place, the files leave no temporary behind.
  dos::File files[kMostFiles];
  FixedText<260> names[kMostFiles];  // as the save names them
  int16_t count = 0;
  // The file that could not be written, as it was named, and the system's reason.
  FixedText<260> failedName;
  FixedText<128> reason;
};

// Creates path, fills it and completes it beside its target, as the next file of the set. 0 when
// every step succeeded; otherwise the first DOS error, with nothing more written after it, no
// trace of the file left, and the file and the reason kept in the set.
int stageBuildFile(StagedFiles& staged, const char* path,
                   const std::function<void(TextOutput& output)>& fill);

// Puts every file of the set in place, the first one last: that is the makefile, which the next
// start reads back. 0, or the DOS error of the file that could not be put in place (kept in the
// set, with the reason); then the files put in place before it give back the files they
// replaced, and the files after it are not put in place.
int replaceStagedFiles(StagedFiles& staged);
