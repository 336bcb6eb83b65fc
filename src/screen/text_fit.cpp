/*
 * Shortens a text from the front: with room 8, "C:\SRC\MAIN.C" becomes "...AIN.C", eight
 * characters in all.
 */
#include "screen/text_fit.h"

#include <cstring>

void fitByEnd(TextSpan shown, const char* text, std::size_t room) {
  std::size_t length = std::strlen(text);
  if (length <= room) {
    shown.assign(text);
  } else if (room <= 3) {
    shown.assign("...", room);
  } else {
    shown.assign("...");
    shown.append(text + length - (room - 3));
  }
}
