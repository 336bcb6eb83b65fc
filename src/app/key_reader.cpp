// Turns a BIOS key into a command; plain keys without a command of their own search by letter.

#include "app/key_reader.h"

#include "app/command_code.h"
#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/settings.h"
#include "platform/letter_case.h"
#include "platform/pc.h"
#include "project/program_list.h"

int16_t altSpecIndex = 0;

namespace {

constexpr uint8_t kAltDigitOne = 0x78;  // Alt+1 of the top row; Alt+5 is 0x7C
constexpr uint8_t kAltDigitFive = 0x7C;

struct ScanCommand {
  uint8_t scanCode;
  int16_t command;
};

// Keys that decide alone, whatever the character code and the shift keys.
const ScanCommand kPlainKeys[] = {
    {0x01, Escape},   {0x0F, NextPanel}, {0x1C, Choose},    {0x44, About},      {0x47, CursorHome},
    {0x48, CursorUp}, {0x49, PageUp},    {0x4F, CursorEnd}, {0x50, CursorDown}, {0x51, PageDown},
};

const ScanCommand kAltKeys[] = {
    {0x14, ToTopOfList},
    {0x17, ToggleBuildMode},
    {0x19, FocusProgramList},
    {0x1E, AltA},
    {0x1F, Save},
    {0x20, FocusDirectoryBox},
    {0x21, EditFileSpec},
    {0x26, FocusFileList},
    {0x2D, Exit},
    {0x2E, ClearList},
    {0x30, EditBatchName},
    {0x31, EditProjectName},
    {0x32, EditMakefileName},
};

template <std::size_t N>
int16_t lookUp(const ScanCommand (&table)[N], uint8_t scanCode) {
  for (const ScanCommand& entry : table) {
    if (entry.scanCode == scanCode) return entry.command;
  }
  return -1;
}

// The first character of item index of the focused panel; '\0' when there is no such item.
char firstCharacter(int16_t index) {
  if (focus == ProgramListPanel) {
    if (index < 0 || index >= settings.programcount) return '\0';
    return fileNamePart(programList.entries[index].c_str())[0];
  }
  const FileEntry* row = focus == FileListPanel ? fileRow(index) : directoryBoxRow(index);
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

  int16_t command = lookUp(kPlainKeys, scanCode);
  if (command >= 0) return command;

  registers = pc::Registers{};
  registers.ax = 0x0200;
  pc::keyboardInterrupt(registers);
  if ((registers.al() & pc::kAltHeld) == 0) {
    findByFirstLetter(letter);
    return NoCommand;
  }
  if (scanCode >= kAltDigitOne && scanCode <= kAltDigitFive) {
    altSpecIndex = static_cast<int16_t>(scanCode - kAltDigitOne);
    return AltFileSpec;
  }
  command = lookUp(kAltKeys, scanCode);
  return command >= 0 ? command : int16_t{NoCommand};
}

void findByFirstLetter(char letter) {
  // A key without a character (a function key) starts no name.
  if (letter == '\0') return;
  ListPanel& panel = *panels[focus];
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

void resetKeyReader() { altSpecIndex = 0; }
