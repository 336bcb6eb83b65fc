// The display attached to the emulated PC: it is shown the visible text page whenever the
// program waits (and now and then while it draws without waiting), and delivers the keys.

#include "platform/pc_display.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "host/display.h"
#include "pc_machine.h"

namespace pc::machine {

namespace {

using Clock = std::chrono::steady_clock;

// While the program draws without waiting, its progress is shown at this interval at least.
constexpr auto kDrawingPresentInterval = std::chrono::milliseconds(50);
// Reading the clock at every cell write would cost more than the write.
constexpr int kWritesPerClockCheck = 256;

host::Display* attached = nullptr;
std::unique_ptr<host::Display> ownedDisplay;

bool pending = true;  // something may have changed since the page was last shown
int writesSinceClockCheck = 0;
Clock::time_point lastPresent;

// The page as it was last handed to the display, so that an unchanged page is not sent again.
struct ShownPage {
  bool valid = false;
  std::vector<host::TextCell> cells;
  int columns = 0;
  int rows = 0;
  int cursorColumn = -1;
  int cursorRow = -1;
  host::CellRect regionOfInterest;
};
ShownPage shown;
std::vector<host::TextCell> building;

bool sameCells(const std::vector<host::TextCell>& a, const std::vector<host::TextCell>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].character != b[i].character || a[i].attribute != b[i].attribute) return false;
  }
  return true;
}

bool sameRect(const host::CellRect& a, const host::CellRect& b) {
  return a.column == b.column && a.row == b.row && a.width == b.width && a.height == b.height;
}

void buildPage(const PageLayout& layout) {
  building.resize(static_cast<std::size_t>(layout.columns) * layout.rows);
  std::size_t next = 0;
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      // The CRT controller's addresses wrap within the buffer.
      std::size_t cell = static_cast<std::size_t>(layout.start + row * layout.stride + column) %
                         (kTextBufferSize / 2);
      building[next].character = video.text[cell * 2];
      building[next].attribute = video.text[cell * 2 + 1];
      ++next;
    }
  }
}

void forgetShownPage() {
  shown.valid = false;
  pending = true;
}

void useDisplay(host::Display* display) {
  attached = display;
  forgetShownPage();
  timeOfDayClockChanged();
}

}  // namespace

host::Display* display() { return attached; }

void adoptDisplay(std::unique_ptr<host::Display> owned) {
  detachDisplay();
  ownedDisplay = std::move(owned);
  useDisplay(ownedDisplay.get());
}

void pageChanged() { pending = true; }

void textWritten() {
  if (++writesSinceClockCheck < kWritesPerClockCheck) return;
  writesSinceClockCheck = 0;
  if (Clock::now() - lastPresent >= kDrawingPresentInterval) presentPending();
}

void presentPending() {
  lastPresent = Clock::now();
  writesSinceClockCheck = 0;
  if (!pending || attached == nullptr) return;
  pending = false;

  PageLayout layout = pageLayout();
  buildPage(layout);
  host::CellRect region{layout.regionOfInterest[0], layout.regionOfInterest[1],
                        layout.regionOfInterest[2], layout.regionOfInterest[3]};
  if (shown.valid && shown.columns == layout.columns && shown.rows == layout.rows &&
      shown.cursorColumn == layout.cursorColumn && shown.cursorRow == layout.cursorRow &&
      sameRect(shown.regionOfInterest, region) && sameCells(shown.cells, building)) {
    return;
  }
  shown.cells.swap(building);
  shown.columns = layout.columns;
  shown.rows = layout.rows;
  shown.cursorColumn = layout.cursorColumn;
  shown.cursorRow = layout.cursorRow;
  shown.regionOfInterest = region;
  shown.valid = true;
  attached->present(shown.cells.data(), shown.columns, shown.rows, shown.cursorColumn,
                    shown.cursorRow, shown.regionOfInterest);
}

void endOfInput() {
  detachDisplay();
  std::exit(0);
}

}  // namespace pc::machine

namespace pc {

void attachDisplay(host::Display* display) {
  detachDisplay();
  machine::useDisplay(display);
}

void detachDisplay() {
  machine::presentPending();
  machine::useDisplay(nullptr);
  machine::ownedDisplay.reset();
}

void resetMachine() {
  machine::resetVideo();
  machine::resetKeyboard();
  machine::resetSpeaker();
  machine::resetMouse();
  machine::resetTimeOfDay();
  machine::pageChanged();
}

}  // namespace pc
