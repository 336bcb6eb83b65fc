#include "project/location_line.h"

#include <cstring>

#include "browser/list_panel.h"

namespace {

constexpr char kCut[] = "...";
constexpr std::size_t kCutLength = sizeof kCut - 1;

// A drive letter and a colon: the entry names its own place.
bool hasDrive(const char* name) { return name[0] != '\0' && name[1] == ':'; }

// name, or as much of its end as fits in cells with "..." before it.
void placeText(LocationText& text, const char* name, int32_t cells) {
  std::size_t length = std::strlen(name);
  if (cells <= 0) return;
  if (length <= static_cast<std::size_t>(cells)) {
    text.place.assign(name);
    return;
  }
  if (cells <= static_cast<int32_t>(kCutLength)) {
    text.place.assign(kCut, static_cast<std::size_t>(cells));
    return;
  }
  std::size_t kept = static_cast<std::size_t>(cells) - kCutLength;
  text.place.assign(kCut);
  text.place.append(name + length - kept);
}

}  // namespace

LocationText locationText(const LocationFacts& facts, int16_t cells) {
  LocationText text;
  int32_t room = (cells < kLocationCells ? cells : kLocationCells) - 2;  // the blanks around
  if (facts.focus == ProgramListPanel) {
    if (facts.entry == nullptr || facts.entry[0] == '\0') return text;
    // The start directory, a backslash unless it ends with one (a root), the entry.
    FixedText<400> name;
    if (!hasDrive(facts.entry)) {
      name.assign(facts.startDirectory);
      std::size_t length = name.length();
      if (length > 0 && name[length - 1] != '\\') name.append("\\");
    }
    name.append(facts.entry);
    placeText(text, name.c_str(), room);
    return text;
  }
  if (facts.nonDosNames > 0) {
    text.note.format("%ld not DOS name%s", static_cast<long>(facts.nonDosNames),
                     facts.nonDosNames == 1 ? "" : "s");
    room -= static_cast<int32_t>(text.note.length()) + 3;  // its blanks and the cell before it
  }
  placeText(text, facts.directory, room);
  return text;
}
