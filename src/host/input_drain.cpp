/*
 * Throws away terminal input: what is ready now or, when a cursor position was asked for,
 * everything until the report ESC [ row ; column R arrives or time runs out. Reads gather in a
 * short tail that holdsCursorReport searches, so a report split over two reads is still found.
 */
#include "host/input_drain.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace host {

namespace {

// Whether the report ends at bytes[end - 1].
bool reportEndsAt(const std::string& bytes, std::size_t end) {
  if (end == 0 || bytes[end - 1] != 'R') return false;
  // Matching runs backwards from the R: in ESC [12;40R, i goes from 7 to 5, 4 and then 2, with [
  // and ESC just before it.
  std::size_t i = end - 1;
  auto digitsBefore = [&](std::size_t& at) {
    std::size_t start = at;
    while (at > 0 && bytes[at - 1] >= '0' && bytes[at - 1] <= '9') --at;
    return at < start;
  };
  if (!digitsBefore(i) || i == 0 || bytes[i - 1] != ';') return false;
  --i;
  if (!digitsBefore(i) || i < 2) return false;
  return bytes[i - 1] == '[' && bytes[i - 2] == '\033';
}

}  // namespace

bool holdsCursorReport(const std::string& bytes) {
  // Typed keys may follow the report, so every end is tried.
  for (std::size_t end = bytes.size(); end > 0; --end) {
    if (reportEndsAt(bytes, end)) return true;
  }
  return false;
}

void dropInputUntilAnswer(int fd, bool asked, int limitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  constexpr std::size_t kKept = 64;  // more than the longest answer and a read beside it
  std::string tail;
  for (;;) {
    int waitMs = 0;
    if (asked) {
      // Rounding up uses the last fraction of a millisecond: with 0.4 ms left it waits 1 ms
      // instead of giving up early.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      waitMs = static_cast<int>(left);
    }
    pollfd input = {fd, POLLIN, 0};
    int ready = poll(&input, 1, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (input.revents & POLLIN) == 0) return;
    char buffer[256];
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    tail.append(buffer, static_cast<std::size_t>(count));
    if (asked && holdsCursorReport(tail)) return;
    // Trimmed only after the search, so a report early in a long read is not lost.
    if (tail.size() > kKept) tail.erase(0, tail.size() - kKept);
  }
}

}  // namespace host
