#pragma once
// A display without a screen, for tests: it keeps the last page presented to it, counts what it
// is asked to do, and plays keys and mouse events from a script. A wait without limit on an
// empty script throws HeadlessInputExhausted rather than hang; so does a long run of key tests
// that find nothing. Its clock stands still but for the script's pauses and the waits that time
// out, so that what depends on time (a double click) plays the same every time.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/display.h"

namespace host {

class HeadlessInputExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HeadlessDisplay : public Display {
 public:
  // Key tests (waits with a limit) that may find the script empty in a row before the display
  // gives up: a program that only polls would otherwise never end.
  static constexpr int kDefaultIdleWaitLimit = 10000;

  void present(const TextCell* cells, int columns, int rows, int cursorColumn, int cursorRow,
               const CellRect& regionOfInterest) override;
  KeyWait waitKey(int timeoutMs, KeyPress& key) override;
  void bell() override { ++bells_; }
  bool hasMouse() const override { return hasMouse_; }
  bool showsColour() const override { return showsColour_; }
  bool takeMouseEvent(MouseEvent& event) override;
  int64_t clockMs() const override { return clockMs_; }

  // The script.
  void queueKey(uint16_t biosKey, bool alt = false);
  void queueText(const std::string& text);  // each byte as the key that types it
  void queueAltKey(char key);  // Alt with a key of altKeyOf; std::invalid_argument for none
  void queueMouse(const MouseEvent& event);
  void queueClick(int column, int row, uint8_t button = MouseEvent::kLeft);  // press, release
  void queueWheel(int column, int row, int notches);
  void queuePause(int ms);                       // the clock moves on when the script gets here
  void advanceClock(int ms) { clockMs_ += ms; }  // the clock moves on now
  void setHasMouse(bool hasMouse) { hasMouse_ = hasMouse; }
  void setShowsColour(bool showsColour) { showsColour_ = showsColour; }
  // Then every wait reports the end of input, on which the PC ends the process with status 0:
  // queue it only inside EXPECT_EXIT, or the rest of a test would silently not run.
  void queueEndOfInput();
  std::size_t keysLeft() const { return script_.size(); }  // every entry counts, the end too
  void setIdleWaitLimit(int waits) { idleWaitLimit_ = waits; }
  // Called at every waitKey, before it answers: lets a test look at the screen while the
  // program waits for a key.
  void setWaitObserver(std::function<void()> observer) { waitObserver_ = std::move(observer); }

  // The last page presented (an empty page of 0 by 0 before the first).
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  TextCell cell(int column, int row) const;  // a blank cell outside the page
  std::string rowText(int row) const;        // the characters of one row
  int cursorColumn() const { return cursorColumn_; }
  int cursorRow() const { return cursorRow_; }
  bool cursorVisible() const;
  const CellRect& regionOfInterest() const { return regionOfInterest_; }

  // What was asked of the display.
  int presentCount() const { return presents_; }
  int bellCount() const { return bells_; }
  const std::vector<int>& waitTimeouts() const { return waits_; }  // each waitKey's limit

 private:
  struct ScriptEntry {
    enum class Kind { kKey, kMouse, kPause, kEndOfInput };
    Kind kind = Kind::kKey;
    KeyPress key;
    MouseEvent mouse;
    int pauseMs = 0;
  };

  std::deque<ScriptEntry> script_;
  std::vector<TextCell> cells_;
  int columns_ = 0;
  int rows_ = 0;
  int cursorColumn_ = -1;
  int cursorRow_ = -1;
  bool showsColour_ = true;
  CellRect regionOfInterest_;
  int presents_ = 0;
  int bells_ = 0;
  std::vector<int> waits_;
  int idleWaits_ = 0;
  int idleWaitLimit_ = kDefaultIdleWaitLimit;
  std::function<void()> waitObserver_;
  bool hasMouse_ = true;
  std::deque<MouseEvent> mouseEvents_;  // delivered, not yet taken
  int64_t clockMs_ = 0;
};

}  // namespace host
