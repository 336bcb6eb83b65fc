#pragma once
// The process's standard input, output and error as a program run from a script finds them.

namespace host {

// Opens /dev/null, read-only, on each of descriptors 0, 1 and 2 that is closed, so that no file
// the program opens later takes its number (a message meant for stderr would go into the
// makefile); writing to such an output still fails.
void openClosedStandardStreams();

// The width in columns of the terminal on descriptor, or 0 when it is no terminal.
int terminalColumns(int descriptor);

}  // namespace host
