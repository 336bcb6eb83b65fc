#pragma once
// Where a terminal smaller than the page puts its view onto the page: the view follows what the
// user works in, as an editor's view follows its cursor. It moves only when that would leave
// it, and then by as little as brings it in.

#include "host/display.h"

namespace host {

struct ViewOrigin {
  int column = 0;
  int row = 0;
};

// The page cell at the view's top-left corner. The focus is the region of interest the PC was
// given (empty: none) and the cursor (outside the page: hidden). A cursor in the region: the
// whole region when it fits, else from its top-left corner to the cursor when that fits, else
// the cursor. Without a cursor in it: the whole region when it fits, else its top-left part.
// Without a region: the cursor. Each axis on its own; a view as large as the page stays at 0.
ViewOrigin placeView(int pageColumns, int pageRows, int viewColumns, int viewRows,
                     const CellRect& region, int cursorColumn, int cursorRow, ViewOrigin previous);

}  // namespace host
