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

// All that this module keeps between calls.
struct DisplayState {
  host::Display* attached = nullptr;
  std::unique_ptr<host::Display> ownedDisplay;
  bool pending = true;  // something may have changed since the page was last shown
  int writesSinceClockCheck = 0;
  Clock::time_point lastPresent;
  ShownPage shown;
  std::vector<host::TextCell> building;
};
DisplayState state;

// The BIOS sets mode 3 when the machine is switched on, before anything runs. Defined after the
// state that a mode set marks changed: within one file, objects are initialised in order.
struct PowerOn {
  PowerOn() { resetVideo(); }
} powerOn;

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
  state.building.resize(static_cast<std::size_t>(layout.columns) * layout.rows);
  std::size_t next = 0;
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      // The CRT controller's addresses wrap within the buffer.
      std::size_t cell = static_cast<std::size_t>(layout.start + row * layout.stride + column) %
                         (kTextBufferSize / 2);
      state.building[next].character = video.text[cell * 2];
      state.building[next].attribute = video.text[cell * 2 + 1];
      ++next;
    }
  }
}

void forgetShownPage() {
  state.shown.valid = false;
  state.pending = true;
}

void useDisplay(host::Display* display) {
  state.attached = display;
  forgetShownPage();
  timeOfDayClockChanged();
}

}  // namespace

host::Display* display() { return state.attached; }

void adoptDisplay(std::unique_ptr<host::Display> owned) {
  detachDisplay();
  state.ownedDisplay = std::move(owned);
  useDisplay(state.ownedDisplay.get());
}

void pageChanged() { state.pending = true; }

void textWritten() {
  if (++state.writesSinceClockCheck < kWritesPerClockCheck) return;
  state.writesSinceClockCheck = 0;
  if (Clock::now() - state.lastPresent >= kDrawingPresentInterval) presentPending();
}

void presentPending() {
  state.lastPresent = Clock::now();
  state.writesSinceClockCheck = 0;
  if (!state.pending || state.attached == nullptr) return;
  state.pending = false;

  PageLayout layout = pageLayout();
  buildPage(layout);
  host::CellRect region{layout.regionOfInterest[0], layout.regionOfInterest[1],
                        layout.regionOfInterest[2], layout.regionOfInterest[3]};
  if (state.shown.valid && state.shown.columns == layout.columns &&
      state.shown.rows == layout.rows && state.shown.cursorColumn == layout.cursorColumn &&
      state.shown.cursorRow == layout.cursorRow && sameRect(state.shown.regionOfInterest, region) &&
      sameCells(state.shown.cells, state.building)) {
    return;
  }
  state.shown.cells.swap(state.building);
  state.shown.columns = layout.columns;
  state.shown.rows = layout.rows;
  state.shown.cursorColumn = layout.cursorColumn;
  state.shown.cursorRow = layout.cursorRow;
  state.shown.regionOfInterest = region;
  state.shown.valid = true;
  state.attached->present(state.shown.cells.data(), state.shown.columns, state.shown.rows,
                          state.shown.cursorColumn, state.shown.cursorRow,
                          state.shown.regionOfInterest);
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
  // The display's whole state back to its initial value, an owned display given back with it;
  // the next present while drawing is an interval away, as after any present.
  machine::state = machine::DisplayState{};
  machine::state.lastPresent = machine::Clock::now();
  machine::timeOfDayClockChanged();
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
