#include "app/panel_focus.h"

#include "browser/list_panels.h"

namespace {

ListPanel* current = &fileListPanel;

}  // namespace

ListPanel& currentPanel() { return *current; }

void changeFocus() {
  if (current->draw != nullptr) current->draw();
  drawPanelFrames(focus);
  current = panels[focus];
  if (current->draw != nullptr) current->draw();
  placeCursor(*current);
}

void takeCurrentPanelFromFocus() { current = panels[focus]; }

void resetPanelFocus() { current = &fileListPanel; }
