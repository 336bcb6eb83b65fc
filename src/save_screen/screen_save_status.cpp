#include "save_screen/screen_save_status.h"

#include "save_screen/save_dialogs.h"
#include "save_screen/scan_progress.h"
#include "save_screen/skip_prompt.h"
#include "screen/color_text.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

bool ScreenSaveStatus::mayReplaceMakefile(const char* makefileName) {
  return askReplaceMakefile(makefileName);
}

void ScreenSaveStatus::stepStarted(SaveStep step) {
  currentAttribute = 0x70;
  frameStyle = FrameSingle;  // the window's own, whatever the one drawn before used
  windowOpen_ = openWindow(20, 23, 50, 5, 0x70, BoxFrameShadow) == 0;
  if (!windowOpen_) return;
  if (step == WritingProgramList) {
    printAt(25, 25, "`70<PROCESS PROGRAM LIST>");
  } else {
    printAt(33, 25, "`74Now Making Batch File!!");
  }
}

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
