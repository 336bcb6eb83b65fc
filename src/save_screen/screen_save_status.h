#pragma once
// A save on the screen: each step in the progress window under its caption, the include scan's
// progress row in that window, and the questions as prompts that wait for Y or N.

#include "generate/save_status.h"

class ScreenSaveStatus : public SaveStatus {
 public:
  // askReplaceMakefile (save_dialogs.h).
  bool mayReplaceMakefile(const char* makefileName) override;
  // Opens the progress window with the step's caption; closes it again.
  void stepStarted(SaveStep step) override;
  void stepFinished(SaveStep step) override;
  // askSkipFile (skip_prompt.h).
  bool skipMissingFile(const MissingInclude& missing) override;
  // showScanProgressOnScreen (scan_progress.h).
  void showScanProgress(const ScanProgress& progress) override;

 private:
  // False as well when the window could not be opened: then it must not be closed either.
  bool windowOpen_ = false;
};
