#pragma once
// Where a terminal smaller than the page puts its view onto the page: the view follows what the
// user works in, as an editor's view follows its cursor. It moves only when that would leave
// it, and then by as little as brings it in.

#include <vector>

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

// The size of a view onto a page, and where it stands.
struct PageWindow {
  int pageColumns = 0;
  int pageRows = 0;
  int columns = 0;
  int rows = 0;
  ViewOrigin origin;
};

// A view that does not show the whole page marks each edge with more of the page beyond it by
// one cell in its middle, in the colours of the windows' frames, drawn over the page's cell.
enum class EdgeMarker { kNone, kTop, kBottom, kLeft, kRight };
constexpr uint8_t kEdgeMarkerAttribute = 0x70;

// The marker on the view's cell (column, row), if there is one.
EdgeMarker edgeMarkerAt(const PageWindow& window, int column, int row);

// The cells of the view (columns x rows, row after row): the page from the origin, with the
// edge markers over it.
void viewCells(const TextCell* page, const PageWindow& window, std::vector<TextCell>& out);

}  // namespace host
