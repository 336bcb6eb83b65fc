#pragma once
// The main screen, its settings view and summary, the name dialogs and the about box.

void drawMainScreen();
void drawSummary();
void drawSettings();
void drawFileSpec();  // the bar's text, from the file spec in force
void toggleBuildMode();
void editProjectName();
void editBatchName();
void editMakefileName();
void showAbout();
