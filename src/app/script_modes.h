#pragma once
// The tool without a terminal, for scripts, make rules, hooks and CI: --save writes the build
// files of the project as it is read at start, --check compares them with those on disk,
// --dosbox prints the DOSBox configuration that builds them. The drives are mounted already;
// nothing is drawn or sounded.

#include "platform/dos.h"

constexpr int kExitSuccess = 0;
constexpr int kExitOutOfDate = 1;  // --check: a file differs or is missing, or a save left debris
constexpr int kExitFailure = 2;    // a usage error, a failed start, a refused or failed save

// force: replace a makefile that the tool did not write.
int runSaveMode(const dos::CommandLine& commandLine, bool force);
// Prints on standard output the DOSBox configuration that builds the project; writes nothing.
int runDosboxMode(const dos::CommandLine& commandLine);
// makefileArgument: the MAKEFILE as given on the command line (nullptr: none), for the advice.
int runCheckMode(const dos::CommandLine& commandLine, const char* makefileArgument);
