/*
 * Checks how a small view is laid over a larger page: where placeView puts its origin to keep the
 * focus visible, and how viewCells and edgeMarkerAt show that the page goes on beyond an edge. The
 * placement tests pass in the previous origin, because the result depends on it: the view moves no
 * further than the focus requires. The marker test takes fixed origins and compares the cells
 * copied with the markers reported for the same window.
 */
#include "host/view_placement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using host::CellRect;
using host::ViewOrigin;

// All zero, which stands for no region: the cursor alone, if there is one, then decides.
constexpr CellRect kNone{};
// The order is column, row, columns, rows, so this frame covers rows 9 to 46.
constexpr CellRect kFileListFrame{1, 9, 16, 38};  // a panel's frame, its title on row 9
constexpr CellRect kPrompt{30, 10, 36, 6};
constexpr CellRect kAboutBox{14, 15, 56, 18};

TEST(ViewPlacement, FollowsTheFocusByTheLeastMove) {
  const struct {
    const char* what;
    int viewColumns, viewRows;
    CellRect region;
    // -1, -1 stands for no cursor.
    int cursorColumn, cursorRow;
    ViewOrigin previous;
    // Worked from the last row or column in focus. A window on rows 30 to 34 in a view of 24 rows
    // needs origin 34 - 23 = 11. The origin is also held within the page: at most 90 - 80 = 10 and
    // 50 - 24 = 26 for a view of 80 x 24.
    ViewOrigin expected;
  } cases[] = {
      {"a window in view stays", 80, 24, kPrompt, -1, -1, {5, 3}, {5, 3}},
      {"a window below: its bottom on the last row",
       80,
       24,
       {20, 30, 40, 5},
       -1,
       -1,
       {0, 0},
       {0, 11}},
      {"a window above: its top on the first row", 80, 24, kPrompt, -1, -1, {0, 20}, {0, 10}},
      {"a window too tall, no cursor: its top-left part",
       40,
       12,
       kAboutBox,
       -1,
       -1,
       {0, 30},
       {14, 15}},
      {"a window too tall, the cursor near its top: its top down to the cursor",
       80,
       12,
       kAboutBox,
       20,
       20,
       {0, 0},
       {0, 9}},
      {"a window too tall, the cursor far down: the cursor",
       80,
       12,
       kAboutBox,
       20,
       31,
       {0, 0},
       {0, 20}},
      {"a window over a panel's cursor: the window", 40, 12, kPrompt, 2, 40, {0, 38}, {26, 10}},
      {"the input field being edited: its cursor", 40, 12, {15, 5, 69, 1}, 60, 5, {0, 20}, {21, 5}},
      {"a field that fits: the whole field", 80, 24, {15, 5, 69, 1}, 20, 5, {0, 20}, {4, 5}},
      {"a panel's row with its title when they fit",
       80,
       24,
       kFileListFrame,
       2,
       30,
       {0, 20},
       {0, 9}},
      {"a panel's row far down: the row alone, on the last row",
       80,
       24,
       kFileListFrame,
       2,
       40,
       {0, 0},
       {0, 17}},
      {"a panel's row still in view: no move", 80, 24, kFileListFrame, 2, 38, {0, 17}, {0, 17}},
      {"the cursor without a region", 40, 12, kNone, 70, 45, {0, 0}, {31, 34}},
      {"no focus at all: where it was", 40, 12, kNone, -1, -1, {7, 9}, {7, 9}},
      {"the left and top edges", 40, 12, {0, 0, 3, 1}, -1, -1, {30, 30}, {0, 0}},
      {"the right and bottom edges", 40, 12, kNone, 89, 49, {0, 0}, {50, 38}},
      {"a previous origin past the edge is brought back",
       80,
       24,
       kNone,
       -1,
       -1,
       {60, 40},
       {10, 26}},
      {"a resize smaller: the focus kept in", 40, 12, kNone, 60, 30, {0, 10}, {21, 19}},
      {"a resize larger than the page: at the corner", 120, 60, kPrompt, 40, 12, {10, 26}, {0, 0}},
  };
  for (const auto& c : cases) {
    ViewOrigin origin = host::placeView(90, 50, c.viewColumns, c.viewRows, c.region, c.cursorColumn,
                                        c.cursorRow, c.previous);
    EXPECT_EQ(origin.column, c.expected.column) << c.what;
    EXPECT_EQ(origin.row, c.expected.row) << c.what;
  }
}

// The title on row 9 and the cursor fit in 24 rows together up to row 32, where the origin is 9.
// At row 33 the title is given up and the cursor alone asks for 33 - 23 = 10, so the change of
// rule causes no jump.
TEST(ViewPlacement, ACursorMovingDownScrollsRowByRow) {
  ViewOrigin origin{0, 0};
  for (int row = 10; row < 46; ++row) {
    ViewOrigin next = host::placeView(90, 50, 80, 24, kFileListFrame, 2, row, origin);
    EXPECT_LE(next.row - origin.row, 1) << row;
    EXPECT_TRUE(row >= next.row && row < next.row + 24) << row;
    // Each step starts from the last result, as in real scrolling; a fixed origin would hide a
    // jump between neighbouring rows.
    origin = next;
  }
  // The last row tried is 45, and 45 - 23 = 22 puts it on the bottom row of the view.
  EXPECT_EQ(origin.row, 22);
}

// A page of 6 x 4 cells, each its own letter, seen through views of 4 x 2; a marker is written
// ^ _ < > for the top, bottom, left and right edges.
TEST(ViewPlacement, EachEdgeWithMoreBeyondItHasAMarker) {
  std::vector<host::TextCell> page(24);
  // Letters run on row by row, six to a row, so a letter tells which page cell was copied.
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = {static_cast<uint8_t>('a' + i), 0x17};
  using host::EdgeMarker;
  const struct {
    ViewOrigin origin;
    // Origin 1, 1 starts at cell 1 * 6 + 1 = 7, the letter h. The view covers hijk and nopq; the
    // markers replace j, n, p and q.
    const char* rows[2];
  } views[] = {
      {{0, 0}, {"abcd", "gh_>"}},  // at the top-left corner: the right and bottom edges
      {{2, 2}, {"op^r", "<vwx"}},  // at the bottom-right corner: the left and top edges
      {{1, 1}, {"hi^k", "<o_>"}},  // in the middle: all four
  };
  for (const auto& v : views) {
    host::PageWindow window{6, 4, 4, 2, v.origin};
    std::vector<host::TextCell> cells;
    host::viewCells(page.data(), window, cells);
    ASSERT_EQ(cells.size(), 8u);
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 4; ++column) {
        char wanted = v.rows[row][column];
        const host::TextCell& cell = cells[static_cast<std::size_t>(row * 4 + column)];
        EdgeMarker marker = host::edgeMarkerAt(window, column, row);
        const char* markers = "^_<>";
        // In the same order as the characters in markers, since the position found there is the
        // index here.
        const EdgeMarker kinds[] = {EdgeMarker::kTop, EdgeMarker::kBottom, EdgeMarker::kLeft,
                                    EdgeMarker::kRight};
        const char* at = std::strchr(markers, wanted);
        if (at != nullptr) {
          EXPECT_EQ(marker, kinds[at - markers]) << column << "," << row;
          EXPECT_EQ(cell.attribute, host::kEdgeMarkerAttribute);
        } else {
          EXPECT_EQ(marker, EdgeMarker::kNone) << column << "," << row;
          EXPECT_EQ(cell.character, wanted) << column << "," << row;
        }
      }
    }
  }
}

}  // namespace
