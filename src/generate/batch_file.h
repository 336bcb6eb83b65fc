#pragma once
// The batch file that builds the project with wmake, shows the error files when the build
// fails, and offers to run or debug the program when it succeeds.

#include "generate/build_file.h"
#include "generate/save_status.h"

// Writes the batch file as the next file of the save's set, as the step WritingBatchFile of
// status. 0 when it is complete; otherwise the DOS error, and the set tells why not.
int writeBatchFile(StagedFiles& staged, SaveStatus& status);

// The whole batch file.
void fillBatchFile(TextOutput& output);
