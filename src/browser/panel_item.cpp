/*
 * Splits an item's name at its first '.' for a panel row: "a.b.c" gives the base "a" and the
 * extension "b.c".
 */
#include "browser/panel_item.h"

#include <cstring>

PanelItem splitPanelItem(const char* text, char separatorWithoutDot) {
  PanelItem item;
  const char* dot = std::strchr(text, '.');
  if (dot == nullptr) {
    item.base.assign(text);  // cut at 8 columns
    item.separator = separatorWithoutDot;
    return item;
  }
  item.base.assign(text, static_cast<std::size_t>(dot - text));
  item.separator = '.';
  item.extension.assign(dot + 1);  // cut at 3 columns
  return item;
}
