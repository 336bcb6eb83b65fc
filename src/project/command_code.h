#pragma once
// The commands that the key reader hands to the main loop. Three of them (NextPanel, Choose,
// Escape) are also how the line input ends, and are defined beside it.

#include <cstdint>

#include "screen/line_input.h"

enum CommandCode : int16_t {
  NoCommand = 0,
  AltFileSpec = 1,
  FocusProgramList = 4,
  FocusFileList = 5,
  FocusDirectoryBox = 6,
  AltA = 7,
  ClearList = 8,
  ToTopOfList = 9,
  About = 10,
  Save = 12,
  EditFileSpec = 13,
  CursorUp = 15,
  CursorDown = 16,
  PageUp = 17,
  PageDown = 18,
  CursorHome = 19,
  CursorEnd = 20,
  EditProjectName = 21,
  EditBatchName = 22,
  EditMakefileName = 23,
  ToggleBuildMode = 24,
  Exit = 28,
  SaveAndExit = 29,  // the [ Save & Exit ] button: Alt+S, then Alt+X once the save is complete
};
