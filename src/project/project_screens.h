#pragma once
// The main screen, its settings view and summary (project_screens.cpp), the name dialogs
// (name_dialogs.cpp) and the about box (about_box.cpp).

void drawMainScreen();
void drawSummary();
void drawSettings();
void drawFileSpec();  // the bar's text, from the file spec in force
void toggleBuildMode();
void editProjectName();
void editBatchName();
void editMakefileName();
void showAbout();
