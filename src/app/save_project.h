#pragma once

// Alt+S: writes the makefile, the linker command file and (when named) the batch file into the
// start directory. The drive and directory being browsed are current again afterwards.
void saveProject();
