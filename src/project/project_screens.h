#pragma once
// The main screen, its settings view and summary, the name dialogs and the about box.

void drawMainScreen();
void drawSummary();
void drawSettings();
void toggleBuildMode();
void editProjectName();
void editBatchName();
void editMakefileName();
void showAbout();
