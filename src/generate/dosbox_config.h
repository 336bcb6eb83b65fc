#pragma once
// The DOSBox configuration that builds the project: DOSBox mounts the drives of the tool's drive
// map letter for letter (the build files name them: d:\engine\render.obj, c:\psx\lib), changes
// to the start directory and runs the batch file, or wmake on the makefile. A pure function of
// what it is given.

#include <string>
#include <vector>

#include "platform/dos.h"

struct DosboxSetup {
  std::vector<dos::MountedDrive> drives;  // in letter order
  std::string startDirectory;             // "E:\GAME", "E:\" for a root
  std::string projectName;
  std::string makefileName;   // as the build files name it
  std::string batchFileName;  // empty: no batch file, wmake runs the makefile
};

// The host paths that DOSBox 0.74 mounts: with the separator it adds, longer ones overflow it.
constexpr std::size_t kLongestDosboxMount = 238;

// The longest start directory, after its "X:\", that DOSBox 0.74's cd enters (as tried): it
// refuses a longer one and the autoexec section goes on, so the build would run in the root.
constexpr std::size_t kLongestDosboxDirectory = 69;

// The configuration's text; false, with the reason naming the drive or the name, when DOSBox
// cannot be given one of them as it is.
bool dosboxConfiguration(const DosboxSetup& setup, std::string& text, std::string& error);
