#pragma once
// The main screen, its settings view and summary (project_screens.cpp), the name dialogs
// (name_dialogs.cpp), the about box (about_box.cpp) and the makefile's refused entries.

#include <cstdint>

void drawMainScreen();
void drawSummary();
void drawSettings();
void drawFileSpec();  // the bar's text, from the file spec in force
// The line above the panels, for the focus, the place listed and the Program List's cursor: only
// the cells that differ from the screen are written.
void drawLocationLine();
void toggleBuildMode();
void editProjectName();
void editBatchName();
void editMakefileName();
void showAbout();
// When the makefile read back at start had entries that hold a blank (left out), names the first
// and counts the others in a window until a key is pressed (refused_entries.cpp).
void showRefusedEntries();

// What a click on a cell of the main screen outside the list panels stands for: a button, a
// settings row with a hot key, the file-spec bar, a preset of the help line (preset is then 0
// to 4) or its [F10:ABOUT].
enum class ScreenControl : int16_t {
  kNone,
  kToTopOfList,
  kClearList,
  kSaveAndExit,
  kProjectName,
  kBuildMode,
  kMakefileName,
  kBatchFileName,
  kFileSpec,
  kPreset,
  kAbout,
};
ScreenControl controlAt(int16_t column, int16_t row, int16_t& preset);
