#pragma once
// How a list panel shows one item: a name split at its first '.' into an 8-column base, a
// separator column and a 3-column extension.

#include "platform/fixed_text.h"

struct PanelItem {
  FixedText<9> base;
  char separator = ' ';
  FixedText<4> extension;
};

// separatorWithoutDot: the separator shown for a name that has no '.'.
PanelItem splitPanelItem(const char* text, char separatorWithoutDot);
