#pragma once
// The records of the three scrolling list panels and the number of the focused one.

#include <cstdint>

struct ScrollBar;

struct ListPanel {
  int16_t column = 0;
  int16_t row = 0;
  int16_t visibleRows = 0;
  int16_t cursor = 0;  // -1: no item is highlighted
  int16_t top = 0;
  int16_t itemCount = 0;
  void (*draw)() = nullptr;
  ScrollBar* scrollBar = nullptr;
};

struct ScrollBar {
  int16_t column = 0;
  int16_t row = 0;
  int16_t length = 0;
  ListPanel* panel = nullptr;
};

enum PanelNumber : int16_t { FileListPanel = 0, ProgramListPanel = 1, DirectoryBoxPanel = 2 };

extern ListPanel fileListPanel;
extern ListPanel programListPanel;
extern ListPanel directoryBoxPanel;
extern ScrollBar fileListScrollBar;
extern ScrollBar programListScrollBar;
extern ScrollBar directoryBoxScrollBar;
extern ListPanel* const panels[3];  // by focus number
extern int16_t focus;

// The panels and bars as before their set-up, the focus on the file list.
void resetListPanels();
