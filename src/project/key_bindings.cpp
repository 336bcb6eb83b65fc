// The main screen's keys, in the order of the man page's key list.

#include "project/key_bindings.h"

#include <cstring>

// One table drives key lookup, the text of the help line and the place of each help entry on it,
// so a key added here reaches all three. bindingOf searches it by key; helpLine and helpLineSpan
// walk it from the top and must count cells alike. Moving a row that has a help text therefore
// moves its entry on the screen and its clickable span together.
const KeyBinding kKeyBindings[] = {
    {key::Tab, NextPanel, "Tab", "TAB:Select", true},
    {key::AltL, FocusFileList, "Alt+L", nullptr, true},
    {key::AltP, FocusProgramList, "Alt+P", nullptr, true},
    {key::AltD, FocusDirectoryBox, "Alt+D", nullptr, true},
    {key::Up, CursorUp, "Up", nullptr, true},
    {key::Down, CursorDown, "Down", nullptr, true},
    {key::PgUp, PageUp, "PgUp", nullptr, true},
    {key::PgDn, PageDown, "PgDn", nullptr, true},
    {key::Home, CursorHome, "Home", nullptr, true},
    {key::End, CursorEnd, "End", nullptr, true},
    {key::Enter, Choose, "Enter", "ENTER:Add/Del", true},
    {key::AltT, ToTopOfList, "Alt+T", nullptr, true},
    {key::AltC, ClearList, "Alt+C", nullptr, true},
    {key::AltF, EditFileSpec, "Alt+F", nullptr, true},
    {key::Alt1, AltFileSpec, "Alt+1", nullptr, true},
    {key::Alt2, AltFileSpec, "Alt+2", nullptr, true},
    {key::Alt3, AltFileSpec, "Alt+3", nullptr, true},
    {key::Alt4, AltFileSpec, "Alt+4", nullptr, true},
    {key::Alt5, AltFileSpec, "Alt+5", nullptr, true},
    {key::AltN, EditProjectName, "Alt+N", nullptr, true},
    {key::AltB, EditBatchName, "Alt+B", nullptr, true},
    {key::AltM, EditMakefileName, "Alt+M", nullptr, true},
    {key::AltI, ToggleBuildMode, "Alt+I", nullptr, true},
    {key::AltS, Save, "Alt+S", nullptr, true},
    {key::F10, About, "F10", "F10:ABOUT", true},
    {key::AltX, Exit, "Alt+X", nullptr, true},
    // Keys that give a command without an action: the main loop takes them as done.
    {key::Esc, Escape, "Esc", nullptr, false},
    {key::AltA, AltA, "Alt+A", nullptr, false},
};

// The header declares the array without a bound, so other files cannot take its size and need this
// count.
const std::size_t kKeyBindingCount = sizeof kKeyBindings / sizeof kKeyBindings[0];

namespace {

constexpr char kHotKeyHint[] = "[ALT+RED KEY:Hot Key]";

}  // namespace

// Scan code and Alt must both match: 0x1E with Alt is Alt+A, without it nothing. Alt+1 to Alt+5
// share one command, so the command alone does not tell which preset was meant.
const KeyBinding* bindingOf(uint8_t scanCode, bool alt) {
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.key.scanCode == scanCode && binding.key.alt == alt) return &binding;
  }
  return nullptr;
}

FixedText<91> helpLine() {
  FixedText<91> line;
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.helpText == nullptr) continue;
    line.append("[");
    line.append(binding.helpText);
    line.append("] ");
  }
  line.append(kHotKeyHint);
  return line;
}

// Retraces helpLine without building the text. About comes after "[TAB:Select] " (13 cells) and
// "[ENTER:Add/Del] " (16), so it gets column 29 and 11 cells. On false, column and cells are left
// as they were.
bool helpLineSpan(int16_t command, int16_t& column, int16_t& cells) {
  int16_t next = 0;
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.helpText == nullptr) continue;
    auto width = static_cast<int16_t>(std::strlen(binding.helpText) + 2);  // with its brackets
    if (binding.command == command) {
      column = next;
      cells = width;
      return true;
    }
    // The 1 is the blank that helpLine puts after each bracket; it belongs to no entry.
    next = static_cast<int16_t>(next + width + 1);
  }
  return false;
}
