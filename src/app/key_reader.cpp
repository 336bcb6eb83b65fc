// Turns a BIOS key into a command by the main screen's bindings; plain keys without one search
// by letter.

#include "app/key_reader.h"

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/entry_names.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/letter_case.h"
#include "platform/pc.h"
#include "project/command_code.h"
#include "project/key_bindings.h"

KeyReaderState keyReaderState;

namespace {

// The first character of item index of the focused panel; '\0' when there is no such item.
char firstCharacter(int16_t index) {
  if (listPanelState.focus == ProgramListPanel) {
    if (index < 0 || index >= settings.programcount) return '\0';
    return fileNamePart(programList.entries[index].c_str())[0];
  }
  const FileEntry* row =
      listPanelState.focus == FileListPanel ? fileRow(index) : directoryBoxRow(index);
  return row != nullptr ? row->name[0] : '\0';
}

}  // namespace

int16_t readCommand() {
  pc::Registers registers;
  registers.ax = 0x0100;
  pc::keyboardInterrupt(registers);
  if (registers.zero) return NoCommand;

  registers = pc::Registers{};
  registers.ax = 0x0000;
  pc::keyboardInterrupt(registers);
  uint8_t scanCode = registers.ah();
  char letter = static_cast<char>(registers.al());
  letter = upperLetter(letter);

  const KeyBinding* binding = bindingOf(scanCode, false);
  if (binding != nullptr) return binding->command;

  registers = pc::Registers{};
  registers.ax = 0x0200;
  pc::keyboardInterrupt(registers);
  if ((registers.al() & pc::kAltHeld) == 0) {
    findByFirstLetter(letter);
    return NoCommand;
  }
  binding = bindingOf(scanCode, true);
  if (binding == nullptr) return NoCommand;
  if (binding->command == AltFileSpec) {
    keyReaderState.altSpecIndex = static_cast<int16_t>(scanCode - key::Alt1.scanCode);
  }
  return binding->command;
}

void findByFirstLetter(char letter) {
  // A key without a character (a function key) starts no name.
  if (letter == '\0') return;
  ListPanel& panel = *panels[listPanelState.focus];
  int16_t first = -1;
  int16_t next = -1;
  for (int16_t index = 0; index < panel.itemCount; ++index) {
    if (firstCharacter(index) != letter) continue;
    if (first < 0) first = index;
    if (index > panel.cursor) {
      next = index;
      break;
    }
  }
  if (first < 0) return;
  jumpMove(panel, next >= 0 ? next : first);
}

void resetKeyReader() { keyReaderState = KeyReaderState{}; }
