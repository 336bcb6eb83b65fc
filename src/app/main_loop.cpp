// The main loop: one key at a time turned into a command, each followed by exactly the redraws
// it needs.

#include "app/main_loop.h"

#include "app/key_reader.h"
#include "app/mouse_reader.h"
#include "app/panel_focus.h"
#include "app/save_project.h"
#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "project/command_code.h"
#include "project/program_list_operations.h"
#include "project/project_screens.h"
#include "project/project_snapshot.h"
#include "screen/colour_text.h"
#include "screen/line_input.h"
#include "screen/mouse_input.h"
#include "screen/palettes.h"
#include "screen/question_box.h"
#include "screen/text_screen.h"
#include "screen/tone.h"

namespace {

constexpr int16_t kPageItems = 10;      // a page is 10 items, whatever the panel's height
constexpr uint16_t kRefusalTone = 300;  // hertz: short and low
constexpr uint32_t kRefusalLength = 10000;

// All that the loop keeps between commands.
struct MainLoopState {
  ProjectSnapshot savedProject;  // as read when the loop started or written by the last save
};
MainLoopState state;

// The File List and the Directory Box come from one scan: both are read again and drawn, so
// that the Directory Box never offers a row of a listing that is gone. After a new file spec,
// and after the current directory or drive changed.
void showCurrentDirectory() {
  hideCursor();
  refreshFileList();
  initFileListPanel();
  initDirectoryBoxPanel();
  drawFileListPanel();
  drawDirectoryBoxPanel();
}

// The File List too: its marks follow the list.
void projectChanged() {
  drawProgramListPanel();
  drawSummary();
  drawFileListPanel();
}

void useFileSpecPreset() {
  const FixedText<80>& preset = settings.alt[keyReaderState.altSpecIndex];
  if (preset.empty()) return;
  fileListState.fileSpec.assign(preset.c_str());  // a longer preset is cut to the field
  drawFileSpec();
  showCurrentDirectory();
}

void editFileSpec() {
  editLine(15, 5, 69, palette().mainScreen.fileSpecField, fileListState.fileSpec);
  drawFileSpec();  // the spec in force: an input ended with Esc left its text in the field
  showCurrentDirectory();
}

void setFocus(int16_t number) {
  listPanelState.focus = number;
  changeFocus();
}

void chooseFile() {
  const FileEntry* row = fileRow(listPanelState.fileList.cursor);
  if (row == nullptr) return;
  FixedText<127> name;
  if (!listName(name, row->name.c_str())) return;
  if (findEntry(name.c_str()) < 0) {
    appendEntry(row->name.c_str());
    stepMove(listPanelState.fileList, listPanelState.fileList.cursor + 1);
  } else {
    removeEntry(name.c_str());
  }
  projectChanged();
}

void chooseProgramEntry() {
  int16_t cursor = listPanelState.programList.cursor;
  if (cursor >= 0 && cursor < settings.programcount) {
    FixedText<127> name = programList.entries[cursor];  // the entry moves when removed
    removeEntry(name.c_str());
  }
  projectChanged();
}

void chooseDirectoryOrDrive() {
  const FileEntry* row = directoryBoxRow(listPanelState.directoryBox.cursor);
  if (row == nullptr) return;
  const DirectoryInfo& info = fileListState.currentDirectoryInfo;
  int16_t directories = static_cast<int16_t>(info.dirAndDriveCount - info.driveCount);
  if (listPanelState.directoryBox.cursor < directories) {
    // A directory that cannot be listed is not entered: inside it the Directory Box would
    // offer only the drives, and the current drive leads back into it.
    if (!canListDirectory(row->name.c_str())) {
      tone(kRefusalTone, kRefusalLength);
      return;
    }
    dos::changeDirectory(row->name.c_str());
  } else {
    dos::selectDrive(static_cast<int16_t>(listPanelState.directoryBox.cursor - directories + 1));
  }
  showCurrentDirectory();
}

void choose() {
  switch (listPanelState.focus) {
    case FileListPanel:
      chooseFile();
      break;
    case ProgramListPanel:
      chooseProgramEntry();
      break;
    default:
      chooseDirectoryOrDrive();
      break;
  }
}

void bringCursorItemToTop() {
  if (listPanelState.focus == FileListPanel || listPanelState.focus == ProgramListPanel)
    bringToTop(listPanelState.focus);
  projectChanged();
}

void leave() {
  dos::selectDrive(startPlace.startDrive);
  dos::changeDirectory(startPlace.startDirectory.c_str());
}

// A list of any length is gone by one key otherwise.
void clearListIfMeant() {
  if (settings.programcount > 0 && !askYesOrNo("Clear the Program List ? (Y/N)", nullptr)) return;
  clearList();
  projectChanged();
}

bool leaveIfMeant() {
  if (projectDiffersFrom(state.savedProject) &&
      !askYesOrNo("The project has changed since it was saved.", "Leave without saving ? (Y/N)")) {
    return false;
  }
  leave();
  return true;
}

SaveProjectResult save() {
  SaveProjectResult result = saveProject();
  if (!result.placeRestored) showCurrentDirectory();
  if (result.saved) state.savedProject = takeProjectSnapshot();
  return result;
}

// Carries out one command; returns false when the loop is to end.
bool carryOut(int16_t command) {
  ListPanel& panel = currentPanel();
  switch (command) {
    case AltFileSpec:
      useFileSpecPreset();
      break;
    case NextPanel:
      setFocus(static_cast<int16_t>((listPanelState.focus + 1) % 3));
      break;
    case FocusProgramList:
      setFocus(ProgramListPanel);
      break;
    case FocusFileList:
      setFocus(FileListPanel);
      break;
    case FocusDirectoryBox:
      setFocus(DirectoryBoxPanel);
      break;
    case Choose:
      choose();
      break;
    case ClearList:
      clearListIfMeant();
      break;
    case ToTopOfList:
      bringCursorItemToTop();
      break;
    case About:
      showAbout();
      break;
    case Save:
      save();
      break;
    case SaveAndExit:
      if (save().saved) {
        leave();
        return false;
      }
      break;
    case EditFileSpec:
      editFileSpec();
      break;
    case CursorUp:
      stepMove(panel, panel.cursor - 1);
      break;
    case CursorDown:
      stepMove(panel, panel.cursor + 1);
      break;
    case PageUp:
      jumpMove(panel, panel.cursor - kPageItems);
      break;
    case PageDown:
      jumpMove(panel, panel.cursor + kPageItems);
      break;
    case CursorHome:
      jumpMove(panel, 0);
      break;
    case CursorEnd:
      jumpMove(panel, panel.itemCount);
      break;
    case EditProjectName:
      editProjectName();
      break;
    case EditBatchName:
      editBatchName();
      break;
    case EditMakefileName:
      editMakefileName();
      break;
    case ToggleBuildMode:
      toggleBuildMode();
      break;
    case Exit:
      return !leaveIfMeant();
    default:  // NoCommand, AltA, Escape
      break;
  }
  return true;
}

}  // namespace

void runMainLoop() {
  takeCurrentPanelFromFocus();  // the File List: nothing has moved the focus yet
  setPickedFileTest(isPickedFile);
  state.savedProject = takeProjectSnapshot();
  hideCursor();
  refreshFileList();
  initPanels();
  drawMainScreen();
  drawFileListPanel();
  drawProgramListPanel();
  drawDirectoryBoxPanel();
  drawPanelFrames(listPanelState.focus);
  showRefusedEntries();
  drawLocationLine();
  startMouse();
  resetMouseReader();
  for (;;) {
    int16_t repeat = 1;
    int16_t command = readCommand();
    if (command == NoCommand) command = readMouseCommand(repeat);
    // Nothing came and nothing is due until the user does something: the program gives its
    // time up till then.
    if (command == NoCommand && !doubleClickWindowOpen()) {
      pc::Registers idle;
      idle.ax = 0x1680;
      pc::multiplexInterrupt(idle);
    }
    for (int16_t i = 0; i < repeat; ++i) {
      if (!carryOut(command)) return;
    }
    // The focus, the place or the Program List's cursor may have moved.
    if (command != NoCommand) drawLocationLine();
    // Clicks made while a command waited for its own keys (an input field, a question) were
    // not meant for the main screen.
    if (command != NoCommand) discardMouseInput();
  }
}

void resetMainLoop() { state = MainLoopState{}; }
