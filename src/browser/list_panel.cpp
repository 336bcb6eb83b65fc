/*
 * Holds the one shared panel state, and a table reaching its panels by number.
 */
#include "browser/list_panel.h"

ListPanelState listPanelState;
ListPanel* const panels[3] = {&listPanelState.fileList, &listPanelState.programList,
                              &listPanelState.directoryBox};

void resetListPanels() { listPanelState = ListPanelState{}; }
