#include "app/panel_focus.h"

#include "browser/list_panels.h"

namespace {

// All that this module keeps between calls.
struct PanelFocusState {
  ListPanel* current = &listPanelState.fileList;  // the panel last shown as focused
};
PanelFocusState state;

}  // namespace

ListPanel& currentPanel() { return *state.current; }

void changeFocus() {
  if (state.current->draw != nullptr) state.current->draw();
  drawPanelFrames(listPanelState.focus);
  state.current = panels[listPanelState.focus];
  if (state.current->draw != nullptr) state.current->draw();
  placeCursor(*state.current);
}

void takeCurrentPanelFromFocus() { state.current = panels[listPanelState.focus]; }

void resetPanelFocus() { state = PanelFocusState{}; }
