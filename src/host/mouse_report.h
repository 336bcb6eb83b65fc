#pragma once
// The terminal's mouse reports in the SGR form (private mode 1006): ESC [ < Cb ; Cx ; Cy M for
// a press, a motion or a wheel notch, and the same ending in m for a release. Cx and Cy count
// cells from 1; Cb holds the button in its low two bits, 32 for a motion, 64 for the wheel (up,
// down, left, right in those two bits), and 4, 8 and 16 for Shift, Alt and Ctrl, of which only
// Shift is kept.

#include <string_view>

#include "host/display.h"

namespace host {

// Press and motion reports with a button held (1000, 1002), in the SGR form (1006); switched
// off in the opposite order.
constexpr char kMouseReportingOn[] = "\033[?1000h\033[?1002h\033[?1006h";
constexpr char kMouseReportingOff[] = "\033[?1006l\033[?1002l\033[?1000l";

// The longest report body that is read before giving up on it as garbage.
constexpr std::size_t kLongestMouseReport = 20;

// The event of a report body: what follows ESC [ <, up to and including the final M or m.
// False for a body that is malformed, and for what this tool has no use for (buttons beyond
// the third); event is then left as it was.
bool decodeMouseReport(std::string_view body, MouseEvent& event);

// Whether an event is meant for the page of columns x rows drawn from the terminal's top left
// corner. A press or a notch of either wheel on a cell where no page is drawn (beyond a page
// smaller than the terminal, or anywhere while a message stands in for a page too large for it) is
// not: the PC's driver would keep it to the page's edge, where it would hit a control the user did
// not point at. Releases and motions are, wherever they are, so that a held button is let go.
bool meantForPage(const MouseEvent& event, int columns, int rows, bool pageShown);

}  // namespace host
