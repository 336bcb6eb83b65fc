#pragma once

// argument[0] is the program's own path, argument[1] (when count > 1) a makefile to read back.
// The project as the program finds it: where the program lies and where it was started, the
// settings and the makefile read back. Touches no screen, so that a save from a script runs on
// it alone.
void loadProject(int count, const char* const* argument);
// The interactive start: the project, the start directory's counts and the 90-column screen.
void startup(int count, const char* const* argument);
void shutdown();
