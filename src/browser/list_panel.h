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

// The three panels and their bars, zeroed until the panels are set up, and the focus, which is
// on the File List from the start. Read and written by the drawing, the keys and the mouse.
struct ListPanelState {
  ListPanel fileList;
  ListPanel programList;
  ListPanel directoryBox;
  ScrollBar fileListBar;
  ScrollBar programListBar;
  ScrollBar directoryBoxBar;
  int16_t focus = FileListPanel;  // a PanelNumber
};
extern ListPanelState listPanelState;
extern ListPanel* const panels[3];  // by focus number, into listPanelState

// The panels and bars as before their set-up, the focus on the file list.
void resetListPanels();
