#pragma once
// The include scan's progress in the save's window (row 26 from column 25): the count of lines
// read of the file being scanned (five digits, 99999 for any larger count), then the file's
// name, cut to the window. C and C++ scans separate the two by " : ", assembler scans by ":".

#include "generate/save_status.h"

// Drawn once a clock tick (or when a question follows), then shown.
void showScanProgressOnScreen(const ScanProgress& progress);
// Draws the row now, each character of the name as it is.
void drawScanProgress(const ScanProgress& progress);
// Forgets when the row was last drawn: the next progress is drawn.
void resetScanProgress();
