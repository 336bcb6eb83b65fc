#include "save_screen/scan_progress.h"

#include <cstring>

#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/tone.h"

namespace {

constexpr int16_t kColumn = 25;
constexpr int16_t kRow = 26;
constexpr int16_t kDigits = 5;
constexpr int32_t kLargestShown = 99999;

// A step of the scan takes less time than reading the clock: look at it every few steps only.
constexpr int kOffersPerClockCheck = 16;

// All that this module keeps between calls.
struct ScanProgressState {
  // The tick at which the row was last drawn: drawing more often than a frame is shown is
  // wasted.
  uint32_t drawnAtTick = 0;
  bool drawnOnce = false;
  int offersSinceClockCheck = 0;
};
ScanProgressState state;

void drawText(int16_t& column, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    putCell(column++, kRow, static_cast<uint8_t>(text[i]), palette().progress.scanRow);
  }
}

}  // namespace

void drawScanProgress(const ScanProgress& progress) {
  int32_t count = progress.count < 0 ? 0 : progress.count;
  if (count > kLargestShown) count = kLargestShown;
  char digits[kDigits];
  for (int16_t i = kDigits - 1; i >= 0; --i, count /= 10) {
    digits[i] = static_cast<char>('0' + count % 10);
  }
  int16_t column = kColumn;
  drawText(column, digits, kDigits);
  const char* separator = progress.assembler ? ":" : " : ";
  drawText(column, separator, std::strlen(separator));
  std::size_t field = progress.assembler ? 35 : 32;
  std::size_t length = strnlen(progress.name, field);
  drawText(column, progress.name, length);
  for (std::size_t i = length; i < field; ++i)
    putCell(column++, kRow, ' ', palette().progress.scanRow);
}

void showScanProgressOnScreen(const ScanProgress& progress) {
  if (!progress.questionFollows && state.drawnOnce &&
      ++state.offersSinceClockCheck < kOffersPerClockCheck) {
    return;
  }
  state.offersSinceClockCheck = 0;
  uint32_t tick = clockTicks();
  if (!progress.questionFollows && state.drawnOnce && tick == state.drawnAtTick) return;
  state.drawnAtTick = tick;
  state.drawnOnce = true;
  drawScanProgress(progress);
  // The question's wait for a key shows the page; otherwise show it now, as the frame it is.
  if (!progress.questionFollows) waitRetrace();
}

void resetScanProgress() { state = ScanProgressState{}; }
