#pragma once
// The host command line as the program's options: which mode runs, and the makefile to read.

#include <string>

enum class RunMode { kInteractive, kSave, kCheck, kDosbox, kHelp, kVersion, kUsageError };

struct CommandOptions {
  RunMode mode = RunMode::kInteractive;
  bool force = false;                // --save may replace a makefile the tool did not write
  const char* makefile = nullptr;    // the MAKEFILE operand (points into argv), when given
  const char* modeOption = nullptr;  // the option that chose a mode without a terminal
  std::string error;                 // why the line is a usage error
};

// Options may come in any order before "--"; everything after it is an operand.
CommandOptions parseCommandOptions(int argc, const char* const* argv);

// The text of --help, which a usage error also shows.
std::string usageText();
