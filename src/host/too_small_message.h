#pragma once
// What a terminal too small for the page shows instead: the size needed and its own, in the
// longest wording that fits, on one line or two.

#include <string>
#include <vector>

namespace host {

// The lines of the message for a terminal of columns x rows; down to 20 x 3 both sizes are shown
// whole, and on a smaller one as much of the shortest wording as fits.
std::vector<std::string> tooSmallMessage(int neededColumns, int neededRows, int columns, int rows);

}  // namespace host
