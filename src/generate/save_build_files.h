#pragma once
// A whole save: the makefile, the linker command file and (when named) the batch file, written
// into the start directory all together or not at all. Nothing here draws a message or sounds a
// tone, so that a caller without a screen can save as well: whatever the save shows or asks goes
// through the status its caller hands in.

#include <cstdint>

#include "generate/save_status.h"
#include "platform/fixed_text.h"

enum SaveOutcome : int16_t {
  Saved = 0,
  Declined = 1,        // the makefile there was not written by this tool, and may not be replaced
  CannotEnter = 2,     // the start drive or directory could not be made current; nothing written
  CannotWrite = 3,     // a file could not be written or put in place; no file was replaced
  BadProjectName = 4,  // the project name can name no file; nothing was read or written
};

struct SaveResult {
  SaveOutcome outcome = Saved;
  // With CannotEnter the start directory, with CannotWrite the file as the save names it, and
  // the system's reason; with BadProjectName the name and what is wrong with it.
  FixedText<260> failedName;
  FixedText<128> reason;
  int error = 0;  // with CannotEnter and CannotWrite, the DOS error
  // False when the drive and directory that were current before the save could not be made
  // current again (another program removed them meanwhile): the start directory is current then.
  bool placeRestored = true;
};

// Refuses a project name that is no DOS name. Makes the start drive and directory current, makes
// sure that every file of the set may be replaced (a regular file, or a link into the start
// directory), asks status when the makefile there is a foreign one, writes each file whose bytes
// change to a temporary beside it and, when all of them are complete, puts them in place, the
// makefile last; a file that comes out byte for byte as it is stays untouched, and when none
// changes the start directory is not touched. On any failure every temporary is removed and no
// file is replaced. The drive and directory that
// were current before are current again afterwards.
SaveResult saveBuildFiles(int16_t startDrive, const char* startDirectory, SaveStatus& status);
