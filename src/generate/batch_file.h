#pragma once
// The batch file that builds the project with wmake, shows the error files when the build
// fails, and offers to run or debug the program when it succeeds.

// 0 when the batch file was written; otherwise the user has been told why not.
int writeBatchFile();
