#pragma once
// Drawing the three list panels and moving their cursors.

#include <cstdint>

#include "browser/list_panel.h"

extern const uint8_t panelColours[4];

void initFileListPanel();
void initProgramListPanel();
void initDirectoryBoxPanel();
void initPanels();
void drawFileListPanel();
void drawProgramListPanel();
void drawDirectoryBoxPanel();
void drawScrollBar(const ScrollBar& bar);
void stepMove(ListPanel& panel, int16_t wanted);
void jumpMove(ListPanel& panel, int16_t wanted);
void drawPanelFrames(int16_t focusNumber);
