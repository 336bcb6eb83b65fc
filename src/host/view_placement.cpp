/*
 * Decides which part of a page a view shows and builds the cells of that view. placeView works out
 * the origin one axis at a time: wantedOf picks the span that matters and placeAxis scrolls to it.
 * With the origin in a PageWindow, viewCells copies the page and puts a marker on each edge that
 * has more beyond it, while edgeMarkerAt finds the marker for a position in the view.
 */
#include "host/view_placement.h"

#include <algorithm>

namespace host {

namespace {

// The cells [start, end) of one axis that have to be in view; empty when nothing does.
struct Span {
  int start = 0;
  int end = 0;
};

// Moves the previous origin no further than needed to show the wanted span. With a page of 80, a
// view of 40, a previous origin of 0 and the span [50, 60), the origin becomes 60 - 40 = 20.
int placeAxis(int page, int view, int previous, Span wanted) {
  // A page smaller than the view gives 0, which pins the origin to the page's start.
  int last = std::max(page - view, 0);
  int origin = std::clamp(previous, 0, last);
  if (wanted.end <= wanted.start) return origin;
  if (wanted.start < origin) {
    origin = wanted.start;
  } else if (wanted.end > origin + view) {
    origin = wanted.end - view;
  }
  return std::clamp(origin, 0, last);
}

// What of one axis has the focus. cursor is -1 when the cursor does not count.
Span wantedOf(int view, int regionStart, int regionLength, int cursor) {
  int regionEnd = regionStart + regionLength;
  // Without a region the cursor alone is followed; without either, the empty span leaves the
  // origin where it was, within its limits.
  if (regionLength <= 0) return cursor >= 0 ? Span{cursor, cursor + 1} : Span{};
  if (regionLength <= view) return {regionStart, regionEnd};
  if (cursor < 0) return {regionStart, regionStart + view};
  // The region is longer than the view, so its start is kept in view while the cursor still fits
  // with it. For a region from 10 and a view of 20, cursor 29 gives [10, 30), but cursor 30 gives
  // [30, 31).
  if (cursor + 1 - regionStart <= view) return {regionStart, cursor + 1};
  return {cursor, cursor + 1};
}

}  // namespace

ViewOrigin placeView(int pageColumns, int pageRows, int viewColumns, int viewRows,
                     const CellRect& region, int cursorColumn, int cursorRow, ViewOrigin previous) {
  bool cursorShown =
      cursorColumn >= 0 && cursorColumn < pageColumns && cursorRow >= 0 && cursorRow < pageRows;
  CellRect focus = region;
  // An empty region may still have a length on one axis, which must not pull the view.
  if (focus.empty()) focus = CellRect{};
  // A cursor outside the region belongs to something under it (a window over a panel).
  bool cursorCounts = cursorShown && (focus.empty() || focus.holds(cursorColumn, cursorRow));
  ViewOrigin origin;
  origin.column =
      placeAxis(pageColumns, viewColumns, previous.column,
                wantedOf(viewColumns, focus.column, focus.width, cursorCounts ? cursorColumn : -1));
  origin.row =
      placeAxis(pageRows, viewRows, previous.row,
                wantedOf(viewRows, focus.row, focus.height, cursorCounts ? cursorRow : -1));
  return origin;
}

namespace {

struct Marker {
  EdgeMarker edge;
  uint8_t character;  // code page 437: the triangles pointing out
};

constexpr Marker kMarkers[] = {
    {EdgeMarker::kTop, 0x1E},
    {EdgeMarker::kBottom, 0x1F},
    {EdgeMarker::kLeft, 0x11},
    {EdgeMarker::kRight, 0x10},
};

// The comparisons are strict, so a page that ends exactly at the view's edge gets no marker:
// origin 0 with 25 rows of a 25-row page has nothing below.
bool hasMoreBeyond(const PageWindow& window, EdgeMarker edge) {
  switch (edge) {
    case EdgeMarker::kTop:
      return window.origin.row > 0;
    case EdgeMarker::kBottom:
      return window.origin.row + window.rows < window.pageRows;
    case EdgeMarker::kLeft:
      return window.origin.column > 0;
    case EdgeMarker::kRight:
      return window.origin.column + window.columns < window.pageColumns;
    case EdgeMarker::kNone:
      break;
  }
  return false;
}

// The view's cell of an edge's marker.
void markerCell(const PageWindow& window, EdgeMarker edge, int& column, int& row) {
  // Starts from the middle of the view, then moves one coordinate to the edge: with 80 columns the
  // top marker is at column 40, row 0.
  column = window.columns / 2;
  row = window.rows / 2;
  if (edge == EdgeMarker::kTop) row = 0;
  if (edge == EdgeMarker::kBottom) row = window.rows - 1;
  if (edge == EdgeMarker::kLeft) column = 0;
  if (edge == EdgeMarker::kRight) column = window.columns - 1;
}

}  // namespace

EdgeMarker edgeMarkerAt(const PageWindow& window, int column, int row) {
  for (const Marker& marker : kMarkers) {
    if (!hasMoreBeyond(window, marker.edge)) continue;
    int markerColumn = 0;
    int markerRow = 0;
    markerCell(window, marker.edge, markerColumn, markerRow);
    if (markerColumn == column && markerRow == row) return marker.edge;
  }
  return EdgeMarker::kNone;
}

// Both page and out are stored row by row, but with different row lengths: pageColumns for the
// page, the view's columns for out.
void viewCells(const TextCell* page, const PageWindow& window, std::vector<TextCell>& out) {
  int columns = std::max(window.columns, 0);
  int rows = std::max(window.rows, 0);
  out.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    int pageRow = window.origin.row + row;
    for (int column = 0; column < columns; ++column) {
      int pageColumn = window.origin.column + column;
      TextCell cell;
      // Cells past the page's right or bottom end stay default. Only the upper ends are tested, so
      // the origin must not be negative; placeView clamps it to at least 0.
      if (pageRow < window.pageRows && pageColumn < window.pageColumns) {
        cell =
            page[static_cast<std::size_t>(pageRow) * static_cast<std::size_t>(window.pageColumns) +
                 static_cast<std::size_t>(pageColumn)];
      }
      out[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
          static_cast<std::size_t>(column)] = cell;
    }
  }
  // Comes after the copy, because a marker replaces the page cell beneath it.
  for (const Marker& marker : kMarkers) {
    if (!hasMoreBeyond(window, marker.edge)) continue;
    int column = 0;
    int row = 0;
    markerCell(window, marker.edge, column, row);
    out[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
        static_cast<std::size_t>(column)] = TextCell{marker.character, kEdgeMarkerAttribute};
  }
}

}  // namespace host
