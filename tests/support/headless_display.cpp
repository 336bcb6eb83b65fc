/*
 * Plays a queued script of keys, mouse events, pauses and an end mark to whoever calls waitKey,
 * and keeps a copy of the last page presented for tests to inspect. The queue functions append
 * entries and waitKey consumes them from the front. A mouse entry passes through a second queue:
 * waitKey only announces it, and takeMouseEvent then hands it over. Time is a plain counter,
 * independent of the real clock.
 */
#include "support/headless_display.h"

#include "host/bios_keys.h"

namespace host {

void HeadlessDisplay::present(const TextCell* cells, int columns, int rows, int cursorColumn,
                              int cursorRow, const CellRect& regionOfInterest) {
  regionOfInterest_ = regionOfInterest;
  cells_.assign(cells, cells + static_cast<std::size_t>(columns) * rows);
  columns_ = columns;
  rows_ = rows;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  ++presents_;
}

KeyWait HeadlessDisplay::waitKey(int timeoutMs, KeyPress& key) {
  // Recorded before anything can throw, so a wait that ends in HeadlessInputExhausted is listed
  // too.
  waits_.push_back(timeoutMs);
  // The script is read after the observer has run, so keys it queues can answer this same wait.
  if (waitObserver_) waitObserver_();
  // A pause is consumed whole whatever the limit: a wait of 20 ms across a pause of 300 still
  // finds the key behind it.
  while (!script_.empty() && script_.front().kind == ScriptEntry::Kind::kPause) {
    clockMs_ += script_.front().pauseMs;
    script_.pop_front();
  }
  if (script_.empty()) {
    if (timeoutMs < 0) {
      throw HeadlessInputExhausted(
          "headless display: the program waits for a key without limit, but the key script is "
          "empty (queue more keys, or queueEndOfInput)");
    }
    if (++idleWaits_ > idleWaitLimit_) {
      throw HeadlessInputExhausted(
          "headless display: the program keeps testing for keys, but the key script is empty "
          "(queue more keys, or queueEndOfInput)");
    }
    clockMs_ += timeoutMs;
    return KeyWait::kTimeout;
  }
  // A key, mouse or end entry restarts the count; a pause with nothing behind it does not.
  idleWaits_ = 0;
  ScriptEntry& next = script_.front();
  switch (next.kind) {
    case ScriptEntry::Kind::kEndOfInput:
      // The entry is left at the front, so later waits meet it again and nothing queued behind it
      // is reached.
      return KeyWait::kEndOfInput;
    case ScriptEntry::Kind::kMouse:
      mouseEvents_.push_back(next.mouse);
      script_.pop_front();
      return KeyWait::kMouse;
    default:
      key = next.key;
      script_.pop_front();
      return KeyWait::kKey;
  }
}

bool HeadlessDisplay::takeMouseEvent(MouseEvent& event) {
  if (mouseEvents_.empty()) return false;
  event = mouseEvents_.front();
  mouseEvents_.pop_front();
  return true;
}

void HeadlessDisplay::queueKey(uint16_t biosKey, bool alt) {
  ScriptEntry entry;
  entry.key.biosKey = biosKey;
  entry.key.alt = alt;
  script_.push_back(entry);
}

void HeadlessDisplay::queueText(const std::string& text) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (char character : text) queueKey(biosKeyOf(static_cast<uint8_t>(character)));
}

void HeadlessDisplay::queueAltKey(char key) {
  uint16_t biosKey = altKeyOf(static_cast<uint8_t>(key));
  // A script step that no keyboard could type is a fault of the test, not a key to skip.
  if (biosKey == 0) throw std::invalid_argument("no Alt key for this character");
  queueKey(biosKey, true);
}

void HeadlessDisplay::queueMouse(const MouseEvent& event) {
  ScriptEntry entry;
  entry.kind = ScriptEntry::Kind::kMouse;
  entry.mouse = event;
  script_.push_back(entry);
}

void HeadlessDisplay::queueClick(int column, int row, uint8_t button) {
  MouseEvent event;
  event.column = column;
  event.row = row;
  event.button = button;
  event.kind = MouseEvent::Kind::kPress;
  queueMouse(event);
  event.kind = MouseEvent::Kind::kRelease;
  queueMouse(event);
}

void HeadlessDisplay::queueWheel(int column, int row, int notches) {
  MouseEvent event;
  event.kind = MouseEvent::Kind::kWheel;
  event.column = column;
  event.row = row;
  event.wheel = static_cast<int16_t>(notches);
  queueMouse(event);
}

void HeadlessDisplay::queuePause(int ms) {
  ScriptEntry entry;
  entry.kind = ScriptEntry::Kind::kPause;
  entry.pauseMs = ms;
  script_.push_back(entry);
}

void HeadlessDisplay::queueEndOfInput() {
  ScriptEntry entry;
  entry.kind = ScriptEntry::Kind::kEndOfInput;
  script_.push_back(entry);
}

TextCell HeadlessDisplay::cell(int column, int row) const {
  // Before the first page both sizes are 0, so this also keeps an empty cells_ from being indexed.
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return TextCell{};
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

std::string HeadlessDisplay::rowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    text.push_back(static_cast<char>(cell(column, row).character));
  }
  return text;
}

bool HeadlessDisplay::cursorVisible() const {
  return cursorColumn_ >= 0 && cursorColumn_ < columns_ && cursorRow_ >= 0 && cursorRow_ < rows_;
}

}  // namespace host
