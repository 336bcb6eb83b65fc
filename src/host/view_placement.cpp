#include "host/view_placement.h"

#include <algorithm>

namespace host {

namespace {

// The cells [start, end) of one axis that have to be in view; empty when nothing does.
struct Span {
  int start = 0;
  int end = 0;
};

int placeAxis(int page, int view, int previous, Span wanted) {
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
  if (regionLength <= 0) return cursor >= 0 ? Span{cursor, cursor + 1} : Span{};
  if (regionLength <= view) return {regionStart, regionEnd};
  if (cursor < 0) return {regionStart, regionStart + view};
  if (cursor + 1 - regionStart <= view) return {regionStart, cursor + 1};
  return {cursor, cursor + 1};
}

}  // namespace

ViewOrigin placeView(int pageColumns, int pageRows, int viewColumns, int viewRows,
                     const CellRect& region, int cursorColumn, int cursorRow, ViewOrigin previous) {
  bool cursorShown =
      cursorColumn >= 0 && cursorColumn < pageColumns && cursorRow >= 0 && cursorRow < pageRows;
  CellRect focus = region;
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

}  // namespace host
