#pragma once
// The focused panel as the commands see it: the keys and the mouse both move the focus, and
// both redraw it the same way.

#include "browser/list_panel.h"

// The panel that the last redraw of the focus showed as focused (the File List at the start).
ListPanel& currentPanel();
// The redraw after `focus` has changed: the panel that had the focus in plain colours, the
// frames, then the newly focused panel and its cursor.
void changeFocus();
// The current panel := the one `focus` names, without a redraw (as the main loop starts).
void takeCurrentPanelFromFocus();
// The current panel back to the File List.
void resetPanelFocus();
