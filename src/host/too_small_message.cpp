#include "host/too_small_message.h"

#include <algorithm>

namespace host {

namespace {

std::string size(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

// A line on the bottom row keeps off its last cell, where writing would scroll some terminals.
bool fits(const std::vector<std::string>& lines, int columns, int rows) {
  int count = static_cast<int>(lines.size());
  if (count > rows) return false;
  for (int i = 0; i < count; ++i) {
    int room = (rows - count) / 2 + i == rows - 1 ? columns - 1 : columns;
    if (static_cast<int>(lines[static_cast<std::size_t>(i)].size()) > room) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> tooSmallMessage(int neededColumns, int neededRows, int columns, int rows) {
  const std::string needed = size(neededColumns, neededRows);
  const std::string current = size(columns, rows);
  const std::vector<std::string> wordings[] = {
      {"TRELVAN needs a terminal of " + needed + "; this one is " + current + "."},
      {"TRELVAN needs a terminal of " + needed + ";", "this one is " + current + "."},
      {"TRELVAN needs " + needed + ";", "this one is " + current + "."},
      {"Needs " + needed + ";", "this is " + current + "."},
      {"Needs " + needed + ", has " + current + "."},
  };
  for (const std::vector<std::string>& lines : wordings) {
    if (fits(lines, columns, rows)) return lines;
  }
  // Smaller than any wording: the shortest two-line one, cut to the terminal.
  std::vector<std::string> lines = wordings[3];
  lines.resize(static_cast<std::size_t>(std::clamp(rows, 0, 2)));
  for (std::string& line : lines)
    line.resize(std::min(line.size(), std::size_t(std::max(columns, 0))));
  return lines;
}

}  // namespace host
