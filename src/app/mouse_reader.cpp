/*
 * Turns a waiting click or wheel movement into one command for the main loop, plus the number of
 * times to carry it out. A click is looked up among the panels first and then among the other
 * screen controls; the wheel is read only when no click waits. Focus and row cursor are moved here
 * at once, and what remains to be done is returned as a command. The last row click is kept
 * between calls so that a second one can be recognised as a double click.
 */
#include "app/mouse_reader.h"

#include "app/key_reader.h"
#include "app/panel_focus.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "project/command_code.h"
#include "project/project_screens.h"
#include "screen/mouse_input.h"
#include "screen/tone.h"

namespace {

constexpr int16_t kRowsPerNotch = 3;

// The last click on a panel's row, for the double click.
struct RowClick {
  bool valid = false;
  int16_t panel = -1;
  int32_t index = 0;
  uint32_t ticks = 0;
};

RowClick lastRowClick;

// Commands such as CursorUp carry no panel number and act on the current panel, so the focus has
// to move before they are returned.
void focusPanel(int16_t number) {
  if (listPanelState.focus == number) return;
  listPanelState.focus = number;
  changeFocus();
}

// A click on a row: the panel's focus and cursor; a second one on the same row soon after, or
// two presses at once, is Enter. Below the last item only the focus moves.
int16_t clickRow(const PanelSpot& spot, int16_t presses) {
  focusPanel(spot.panel);
  ListPanel& panel = *panels[spot.panel];
  // With 5 items the valid indexes are 0 to 4; a click at 5 or beyond also ends a double click
  // that was under way.
  if (spot.index >= panel.itemCount) {
    lastRowClick.valid = false;
    return NoCommand;
  }
  jumpMove(panel, spot.index);
  bool again = lastRowClick.valid && lastRowClick.panel == spot.panel &&
               lastRowClick.index == spot.index &&
               millisecondsSince(lastRowClick.ticks) <= kDoubleClickMs;
  // Forgetting the click here stops a third quick one from choosing again: of three single clicks
  // on a row, the second returns Choose and the third counts as a new first.
  if (again || presses >= 2) {
    lastRowClick.valid = false;
    return Choose;
  }
  lastRowClick = {true, spot.panel, spot.index, clockTicks()};
  return NoCommand;
}

int16_t clickPanel(const PanelSpot& spot, int16_t presses) {
  switch (spot.part) {
    case PanelSpot::kRow:
      return clickRow(spot, presses);
    case PanelSpot::kUpArrow:
      focusPanel(spot.panel);
      return CursorUp;
    case PanelSpot::kDownArrow:
      focusPanel(spot.panel);
      return CursorDown;
    case PanelSpot::kTrackAbove:
      focusPanel(spot.panel);
      return PageUp;
    case PanelSpot::kTrackBelow:
      focusPanel(spot.panel);
      return PageDown;
    default:
      return NoCommand;
  }
}

int16_t clickControl(int16_t column, int16_t row) {
  int16_t preset = 0;
  switch (controlAt(column, row, preset)) {
    case ScreenControl::kToTopOfList:
      return ToTopOfList;
    case ScreenControl::kClearList:
      return ClearList;
    case ScreenControl::kSaveAndExit:
      return SaveAndExit;
    case ScreenControl::kProjectName:
      return EditProjectName;
    case ScreenControl::kBuildMode:
      return ToggleBuildMode;
    case ScreenControl::kMakefileName:
      return EditMakefileName;
    case ScreenControl::kBatchFileName:
      return EditBatchName;
    case ScreenControl::kFileSpec:
      return EditFileSpec;
    case ScreenControl::kPreset:
      // AltFileSpec does not say which preset is meant, so the index is stored before the command
      // is returned, as the key reader does for Alt keys.
      keyReaderState.altSpecIndex = preset;
      return AltFileSpec;
    case ScreenControl::kAbout:
      return About;
    case ScreenControl::kNone:
      break;
  }
  return NoCommand;
}

}  // namespace

int16_t readMouseCommand(int16_t& repeat) {
  repeat = 1;
  MouseClick click;
  if (takeClick(click)) {
    PanelSpot spot = panelSpotAt(click.column, click.row);
    // A click anywhere but on a row breaks the pair, so row, arrow, row is no double click.
    if (spot.part != PanelSpot::kRow) lastRowClick.valid = false;
    if (spot.part != PanelSpot::kOutside) return clickPanel(spot, click.presses);
    return clickControl(click.column, click.row);
  }
  int16_t column = 0;
  int16_t row = 0;
  int16_t notches = takeWheel(column, row);
  if (notches == 0) return NoCommand;
  PanelSpot spot = panelSpotAt(column, row);
  if (spot.part == PanelSpot::kOutside) return NoCommand;
  focusPanel(spot.panel);
  // The sign gives the direction and the size the count: -2 notches become CursorUp carried out 6
  // times.
  repeat = static_cast<int16_t>(kRowsPerNotch * (notches < 0 ? -notches : notches));
  return notches < 0 ? CursorUp : CursorDown;
}

// While this holds, the main loop keeps polling instead of giving its time away. A stored click
// stays valid after its time has run out, so the age must be tested too.
bool doubleClickWindowOpen() {
  return lastRowClick.valid && millisecondsSince(lastRowClick.ticks) <= kDoubleClickMs;
}

void resetMouseReader() { lastRowClick = RowClick{}; }
