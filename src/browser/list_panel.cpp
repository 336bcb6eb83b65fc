#include "browser/list_panel.h"

// Zeroed until the panels are set up; the File List has the focus from the start.
ListPanel fileListPanel;
ListPanel programListPanel;
ListPanel directoryBoxPanel;
ScrollBar fileListScrollBar;
ScrollBar programListScrollBar;
ScrollBar directoryBoxScrollBar;
ListPanel* const panels[3] = {&fileListPanel, &programListPanel, &directoryBoxPanel};
int16_t focus = 0;

void resetListPanels() {
  for (ListPanel* panel : panels) *panel = ListPanel{};
  fileListScrollBar = ScrollBar{};
  programListScrollBar = ScrollBar{};
  directoryBoxScrollBar = ScrollBar{};
  focus = FileListPanel;
}
