// The three list panels: their set-up, drawing, scroll bars and cursor moves.

#include "browser/list_panels.h"

#include <algorithm>
#include <cstdint>

#include "browser/file_list.h"
#include "browser/panel_item.h"
#include "config/entry_names.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "screen/colour_text.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

const PanelColours& colours() { return palette().panels; }

constexpr uint8_t kUpArrow = 0x18;
constexpr uint8_t kDownArrow = 0x19;
constexpr uint8_t kThumbCell = 0xDB;
constexpr uint8_t kTrackCell = 0xB1;

constexpr int16_t kRowCells = 14;  // a blank, 8 base cells, the separator, 3, a blank

struct PanelLayout {
  int16_t column, row, visibleRows;
  int16_t barColumn, barRow, barLength;
  ScreenBox frame;
  int16_t captionColumn, captionRow;
  // The caption, its red letter (the Alt key that focuses the panel) between two texts.
  const char* captionBefore;
  char hotKey;
  const char* captionAfter;
};

// In PanelNumber order, since that number picks the entry. A frame reaches one cell past its
// panel's rows on each side and carries the scroll bar on its right edge: the File List's 14 cells
// fill columns 2 to 15, its bar stands in column 16.
const PanelLayout kLayouts[3] = {
    {2, 10, 36, 16, 11, 32, {1, 9, 16, 38}, 2, 9, "File ", 'L', "ist    "},
    {20, 10, 26, 34, 11, 22, {19, 9, 16, 28}, 20, 9, "", 'P', "rogram List "},
    {20, 40, 6, 34, 41, 2, {19, 39, 16, 8}, 20, 39, "", 'D', "irectory Box"},
};

// With no block of rows the two row lists are empty: no row is ever read.
int16_t fileItemCount() {
  return fileListState.fileList.rows != nullptr ? fileListState.currentDirectoryInfo.fileCount : 0;
}
int16_t directoryItemCount() {
  return fileListState.fileList.rows != nullptr
             ? fileListState.currentDirectoryInfo.dirAndDriveCount
             : 0;
}

// Puts the panel on its first item and links panel and bar both ways: drawPanel reaches the bar
// through the panel, and thumbOf reaches the counts through the bar. The item count is a copy
// taken now, so a list that changes later does not change it.
void initPanel(PanelNumber number, ScrollBar& bar, void (*draw)(), int16_t itemCount) {
  const PanelLayout& layout = kLayouts[number];
  ListPanel& panel = *panels[number];
  panel.column = layout.column;
  panel.row = layout.row;
  panel.visibleRows = layout.visibleRows;
  panel.cursor = 0;
  panel.top = 0;
  panel.itemCount = itemCount;
  panel.draw = draw;
  panel.scrollBar = &bar;
  bar.column = layout.barColumn;
  bar.row = layout.barRow;
  bar.length = layout.barLength;
  bar.panel = &panel;
}

// The range is tested first because the focus number is an index into panels; with a number
// outside 0 to 2 no panel has the focus.
bool hasFocus(const ListPanel& panel) {
  return listPanelState.focus >= 0 && listPanelState.focus < 3 &&
         panels[listPanelState.focus] == &panel;
}

// All that this module keeps between calls.
struct PanelMarksState {
  PickedFileTest pickedFileTest = nullptr;
};
PanelMarksState state;

bool noItemMarked(int16_t) { return false; }

// itemText(index) gives the item's text, or nullptr when there is no such item; marked(index)
// whether it is drawn in the marked colours.
template <typename ItemText, typename Marked>
void drawPanel(const ListPanel& panel, ItemText itemText, char separatorWithoutDot, Marked marked) {
  // The row colours are indexed by two flags: 1 for the cursor's row, 2 for the focused panel. The
  // cursor's row in the focused panel thus takes entry 1 + 2 = 3, an ordinary row without the
  // focus entry 0.
  int focused = hasFocus(panel) ? 2 : 0;
  for (int16_t i = 0; i < panel.visibleRows; ++i) {
    int16_t index = static_cast<int16_t>(panel.top + i);
    int16_t row = static_cast<int16_t>(panel.row + i);
    const char* text = index < panel.itemCount ? itemText(index) : nullptr;
    if (text == nullptr) {
      // Rows past the last item are written as 14 blanks, the width of an item, so nothing of a
      // longer list drawn earlier stays on the screen.
      printAt(panel.column, row, "`%02x%14s", colours().rows[focused], "");
      continue;
    }
    PanelItem item = splitPanelItem(text, separatorWithoutDot);
    const uint8_t* rows = marked(index) ? colours().markedRows : colours().rows;
    uint8_t attribute = rows[(index == panel.cursor ? 1 : 0) + focused];
    printAt(panel.column, row, "`%02x %-8s%c%-3s ", attribute, item.base.c_str(), item.separator,
            item.extension.c_str());
  }
  // The bar is drawn along with the rows because its thumb depends on top and itemCount, which may
  // have changed since the last drawing.
  if (panel.scrollBar != nullptr) drawScrollBar(*panel.scrollBar);
}

// With 10 items, 12 becomes 9 and -3 becomes 0. An empty panel gives 0 too, so a cursor of 0 does
// not prove that there is an item.
int16_t clampToItems(const ListPanel& panel, int32_t wanted) {
  if (wanted < 0) return 0;
  if (wanted >= panel.itemCount) return panel.itemCount > 0 ? panel.itemCount - 1 : 0;
  return static_cast<int16_t>(wanted);
}

// A panel that is not set up yet has no draw function; it only gets the text cursor placed.
void redraw(const ListPanel& panel) {
  if (panel.draw != nullptr) panel.draw();
  placeCursor(panel);
}

}  // namespace

// The number has to be 0 to 2, as it indexes the layouts directly.
const ScreenBox& panelFrame(int16_t number) { return kLayouts[number].frame; }

// The cursor is an item index, so top is taken off to get a screen row: item 12 with top 5 in a
// panel starting at row 10 lies on row 10 + 12 - 5 = 17.
void placeCursor(const ListPanel& panel, int16_t shift) {
  setCursor(static_cast<int16_t>(panel.column + shift),
            static_cast<int16_t>(panel.row + panel.cursor - panel.top));
}

// The count is read at this call, so the directory's rows must be in place before it.
void initFileListPanel() {
  initPanel(FileListPanel, listPanelState.fileListBar, drawFileListPanel, fileItemCount());
}

void initProgramListPanel() {
  initPanel(ProgramListPanel, listPanelState.programListBar, drawProgramListPanel,
            settings.programcount);
}

void initDirectoryBoxPanel() {
  initPanel(DirectoryBoxPanel, listPanelState.directoryBoxBar, drawDirectoryBoxPanel,
            directoryItemCount());
}

void initPanels() {
  initFileListPanel();
  initProgramListPanel();
  initDirectoryBoxPanel();
}

void setPickedFileTest(PickedFileTest test) { state.pickedFileTest = test; }
void resetPanelMarks() { state = PanelMarksState{}; }

void drawFileListPanel() {
  drawPanel(
      listPanelState.fileList,
      [](int16_t index) -> const char* {
        const FileEntry* row = fileRow(index);
        return row != nullptr ? row->name.c_str() : nullptr;
      },
      ' ',
      [](int16_t index) {
        // The row is looked up again because drawPanel passes nothing but the index to either
        // function.
        const FileEntry* row = fileRow(index);
        return row != nullptr && state.pickedFileTest != nullptr &&
               state.pickedFileTest(row->name.c_str());
      });
}

// A name without a '.' gets one as its separator here, where the other two panels leave a blank.
void drawProgramListPanel() {
  drawPanel(
      listPanelState.programList,
      [](int16_t index) -> const char* {
        // Tested against the present count, since the panel's itemCount is a copy that may be
        // larger by now; such a row is drawn blank.
        if (index < 0 || index >= settings.programcount) return nullptr;
        return fileNamePart(programList.entries[index].c_str());
      },
      '.', noItemMarked);
}

void drawDirectoryBoxPanel() {
  drawPanel(
      listPanelState.directoryBox,
      [](int16_t index) -> const char* {
        const FileEntry* row = directoryBoxRow(index);
        return row != nullptr ? row->name.c_str() : nullptr;
      },
      ' ', noItemMarked);
}

namespace {

// The thumb's cells of the track, from its first; the whole track when the panel has no items.
struct ThumbSpan {
  int32_t position, size;
};
// The thumb is to the track as the visible rows are to the items, in whole-number division. With
// 100 items, 36 visible rows, a track of 32 and top 50, the position is 50 * 32 / 100 = 16 and the
// size 36 * 32 / 100 + 1 = 12. The added 1 keeps the thumb visible in a very long list.
ThumbSpan thumbOf(const ScrollBar& bar) {
  const ListPanel* panel = bar.panel;
  if (panel == nullptr || panel->visibleRows <= 0 || panel->itemCount <= 0) return {0, bar.length};
  int32_t position = 0;
  int32_t size = bar.length;
  if (panel->itemCount != 1) {
    position = int32_t{panel->top} * bar.length / panel->itemCount;
    size = int32_t{panel->visibleRows} * bar.length / panel->itemCount + 1;
  }
  // With fewer items than rows the size overshoots: 10 items in 36 rows give 36 * 32 / 10 + 1 =
  // 116, cut here to the 32 cells of the track.
  if (position + size > bar.length) size = bar.length - position;
  return {position, size};
}

}  // namespace

// The bar takes length + 2 cells: the up arrow at its row, the track below it, then the down
// arrow. The File List's bar has them at rows 11, 12 to 43 and 44.
void drawScrollBar(const ScrollBar& bar) {
  const PanelColours& c = colours();
  putCell(bar.column, bar.row, kUpArrow, c.arrows);
  putCell(bar.column, static_cast<int16_t>(bar.row + bar.length + 1), kDownArrow, c.arrows);
  const ListPanel* panel = bar.panel;
  // Handled before thumbOf, which reports the whole track as thumb in this case; an empty panel
  // shows a bare track instead.
  if (panel == nullptr || panel->visibleRows <= 0 || panel->itemCount <= 0) {
    vRun(bar.column, static_cast<int16_t>(bar.row + 1), bar.length, kTrackCell, c.track);
    return;
  }
  ThumbSpan span = thumbOf(bar);
  for (int16_t k = 0; k < bar.length; ++k) {
    bool thumb = span.position <= k && k < span.position + span.size;
    putCell(bar.column, static_cast<int16_t>(bar.row + 1 + k), thumb ? kThumbCell : kTrackCell,
            thumb ? c.thumb : c.track);
  }
}

// For moves by one item. Top shifts by one at most, so a longer move could leave the cursor
// outside the visible rows; jumpMove handles those. With 36 visible rows and top 0, a step from
// item 35 to 36 makes top 1.
void stepMove(ListPanel& panel, int32_t wantedRow) {
  const int16_t wanted = clampToItems(panel, wantedRow);
  panel.cursor = wanted;
  // Moves are by one item, so the list scrolls by exactly one row.
  if (panel.top > wanted) {
    --panel.top;
  } else if (wanted >= panel.top + panel.visibleRows) {
    ++panel.top;
  }
  redraw(panel);
}

// For moves of any length. A target already in view leaves top alone. Otherwise it becomes the
// first visible row, unless that would leave blank rows at the end: with 100 items and 36 rows,
// item 50 gives top 50, but item 80 gives top 100 - 36 = 64.
void jumpMove(ListPanel& panel, int32_t wantedRow) {
  const int16_t wanted = clampToItems(panel, wantedRow);
  panel.cursor = wanted;
  if (wanted < panel.top || wanted >= panel.top + panel.visibleRows) {
    if (wanted + panel.visibleRows < panel.itemCount) {
      panel.top = wanted;
    } else {
      // The lower limit of 0 covers a list shorter than the panel, where the difference is
      // negative.
      panel.top = static_cast<int16_t>(std::max(0, panel.itemCount - panel.visibleRows));
    }
  }
  redraw(panel);
}

// Draws frames, bars and captions but no item rows. The focus number only chooses colours and
// positions here; listPanelState.focus is not changed.
void drawPanelFrames(int16_t focusNumber) {
  hideCursor();
  waitRetrace();
  // The style and the attribute below are set ahead of drawFrame because it is not passed them.
  // Neither is put back here.
  windowState.frameStyle = FrameSingle;
  for (int16_t number = 0; number < 3; ++number) {
    textScreen.currentAttribute = number == focusNumber ? colours().rows[2] : colours().rows[0];
    const ScreenBox& frame = kLayouts[number].frame;
    drawFrame(frame.column, frame.row, frame.width, frame.height);
  }
  // The bars lie on the frames' right edges and the captions on their top edges, so both have to
  // come after the frames, which would overwrite them.
  drawScrollBar(listPanelState.fileListBar);
  drawScrollBar(listPanelState.programListBar);
  drawScrollBar(listPanelState.directoryBoxBar);
  const PanelColours& c = colours();
  for (const PanelLayout& layout : kLayouts) {
    printAt(layout.captionColumn, layout.captionRow, "`%02x%s`%02x%c`%02x%s", c.caption,
            layout.captionBefore, c.captionHotKey, layout.hotKey, c.caption, layout.captionAfter);
  }
  // A number that belongs to no panel must not reach the layouts; the frames are then simply drawn
  // without a focused one.
  if (focusNumber >= FileListPanel && focusNumber <= DirectoryBoxPanel) {
    setFocusBelowWindows(kLayouts[focusNumber].frame);
  }
  const ListPanel& shown =
      focusNumber == FileListPanel ? listPanelState.fileList : listPanelState.programList;
  placeCursor(shown, 1);
}

// The three frames do not overlap, so the first one holding the cell settles the panel.
PanelSpot panelSpotAt(int16_t column, int16_t row) {
  PanelSpot spot;
  for (int16_t number = FileListPanel; number <= DirectoryBoxPanel; ++number) {
    const ScreenBox& frame = kLayouts[number].frame;
    if (!frame.holds(column, row)) continue;
    spot.panel = number;
    // Stands unless a test below is more exact. The thumb keeps this value as well: its cells are
    // neither above nor below itself.
    spot.part = PanelSpot::kElsewhere;
    const ListPanel& panel = *panels[number];
    if (column >= panel.column && column < panel.column + kRowCells && row >= panel.row &&
        row < panel.row + panel.visibleRows) {
      spot.part = PanelSpot::kRow;
      // Screen row 12 in the File List, whose rows begin at 10, shows item 5 + 2 = 7 when top is
      // 5.
      spot.index = int32_t{panel.top} + (row - panel.row);
    }
    const ScrollBar* bar = panel.scrollBar;
    if (bar != nullptr && column == bar->column && row >= bar->row &&
        row <= bar->row + bar->length + 1) {
      // Counts track cells from 0, as ThumbSpan does. The up arrow comes out as -1 and the down
      // arrow as the length, which is why both arrows are tested before the comparisons with the
      // thumb.
      int32_t track = row - bar->row - 1;
      ThumbSpan span = thumbOf(*bar);
      if (row == bar->row) {
        spot.part = PanelSpot::kUpArrow;
      } else if (row == bar->row + bar->length + 1) {
        spot.part = PanelSpot::kDownArrow;
      } else if (track < span.position) {
        spot.part = PanelSpot::kTrackAbove;
      } else if (track >= span.position + span.size) {
        spot.part = PanelSpot::kTrackBelow;
      }
    }
    return spot;
  }
  return spot;
}
