#pragma once
// What a terminal still sends after the program has turned its mouse reports off (the release of
// a button pressed on the way out) is meant for no one: read and dropped, it never reaches the
// shell as typed text. The terminal is asked where its cursor is; it answers after everything it
// sent before it read the question, so the answer marks the end of what is to be dropped.

#include <string>

namespace host {

// Whether bytes hold a cursor position report: ESC [ digits ; digits R.
bool holdsCursorReport(const std::string& bytes);

// Reads and drops input from fd: when asked (the question was just written), until its answer
// has come, for at most limitMs; else only what has already arrived.
void dropInputUntilAnswer(int fd, bool asked, int limitMs);

}  // namespace host
