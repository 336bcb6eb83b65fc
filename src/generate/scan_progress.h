#pragma once
// The include scan's progress in the save's window (row 26 from column 25): the file being
// scanned with its resume count, then the count of its lines read. Drawn as printAt draws
// "`74%05d : %-32.32s" (assembler "`74%05d:%-35.35s") and then "`74%05d" for every line, without
// formatting a text each time: a source has thousands of lines, and the count of each line is
// drawn by the digits that changed since the head of the step or the line before.

#include <cstdint>

// The head of a step: the file's name, cut to the window, after the count it resumes at.
void showScanHead(int32_t count, const char* name, bool assembler);

// The count of lines read, over the head's.
void showLineCount(int32_t count);
