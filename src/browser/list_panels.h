#pragma once
// Drawing the three list panels and moving their cursors.

#include <cstdint>

#include "browser/list_panel.h"
#include "screen/screen_box.h"

// The frame around a panel (by panel number), inside the box the main screen draws.
const ScreenBox& panelFrame(int16_t number);

// The text cursor on the panel's cursor row, shift cells right of its first column.
void placeCursor(const ListPanel& panel, int16_t shift = 0);

void initFileListPanel();
void initProgramListPanel();
void initDirectoryBoxPanel();
void initPanels();
// Whether a File List file (by its row's name) is in the Program List, which the browser cannot
// tell alone: its row is then drawn marked. nullptr (as after a reset): no row is marked.
using PickedFileTest = bool (*)(const char* fileName);
void setPickedFileTest(PickedFileTest test);
void resetPanelMarks();
void drawFileListPanel();
void drawProgramListPanel();
void drawDirectoryBoxPanel();
void drawScrollBar(const ScrollBar& bar);
// wanted is taken in 32 bits and clamped to the items: a page beyond the last of 32,767 rows
// ends on the last, never wrapped round to the first.
void stepMove(ListPanel& panel, int32_t wanted);
void jumpMove(ListPanel& panel, int32_t wanted);
void drawPanelFrames(int16_t focusNumber);

// What lies under a cell of the screen, for the mouse: a panel's row (index is the item shown
// there, which may be past the last item), its scroll bar's arrows or track above or below the
// thumb, or another cell inside the panel's frame.
struct PanelSpot {
  enum Part : int16_t {
    kOutside,
    kRow,
    kUpArrow,
    kDownArrow,
    kTrackAbove,
    kTrackBelow,
    kElsewhere
  };
  Part part = kOutside;
  int16_t panel = -1;  // PanelNumber
  int32_t index = 0;   // kRow
};
PanelSpot panelSpotAt(int16_t column, int16_t row);
