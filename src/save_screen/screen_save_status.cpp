/*
 * Carries the events of a save to the screen: questions go to the prompt functions and their
 * answers straight back, while each step gets a window of its own. stepStarted opens that window
 * and stepFinished takes it down, with windowOpen_ as the link between them.
 */
#include "save_screen/screen_save_status.h"

#include "save_screen/save_dialogs.h"
#include "save_screen/scan_progress.h"
#include "save_screen/skip_prompt.h"
#include "screen/colour_text.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

bool ScreenSaveStatus::mayReplaceMakefile(const char* makefileName) {
  return askReplaceMakefile(makefileName);
}

void ScreenSaveStatus::stepStarted(SaveStep step) {
  const ProgressColours& c = palette().progress;
  textScreen.currentAttribute = c.window;
  windowState.frameStyle = FrameSingle;  // the window's own, whatever the one drawn before used
  // openWindow reports success as 0.
  windowOpen_ = openWindow(20, 23, 50, 5, c.window, BoxFrameShadow) == 0;
  if (!windowOpen_) return;
  if (step == WritingProgramList) {
    printAt(25, 25, "`%02x<PROCESS PROGRAM LIST>", c.window);
  } else {
    printAt(33, 25, "`%02xNow Making Batch File!!", c.batchCaption);
  }
}

// Clearing the flag keeps a second call from closing a window that this object did not open.
void ScreenSaveStatus::stepFinished(SaveStep) {
  if (windowOpen_) closeWindow();
  windowOpen_ = false;
}

bool ScreenSaveStatus::skipMissingFile(const MissingInclude& missing) {
  return askSkipFile(missing.path);
}

void ScreenSaveStatus::showScanProgress(const ScanProgress& progress) {
  showScanProgressOnScreen(progress);
}
