#pragma once

// Alt+S: writes the makefile, the linker command file and (when named) the batch file into the
// start directory, all of them or none, and tells the user when it could not.
struct SaveProjectResult {
  bool saved = false;  // every file was written
  // False when the drive and directory being browsed could not be made current again
  // afterwards: the start directory is current, and the lists must show it.
  bool placeRestored = true;
};
SaveProjectResult saveProject();
