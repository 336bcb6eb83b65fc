#pragma once
// A save of the build files into the current drive and directory, as Alt+S saves into the start
// directory, where any makefile may be replaced.

#include <functional>

#include "generate/save_build_files.h"
#include "save_screen/screen_save_status.h"

// The screen's status of a save, but that any makefile may be replaced, and that a test may put
// its own answer in place of the missing-file prompt and its own display in place of the
// progress row.
class TestSaveStatus : public ScreenSaveStatus {
 public:
  bool mayReplaceMakefile(const char*) override { return true; }
  bool skipMissingFile(const MissingInclude& missing) override {
    return answerMissing ? answerMissing(missing) : ScreenSaveStatus::skipMissingFile(missing);
  }
  void showScanProgress(const ScanProgress& step) override {
    if (showProgress) {
      showProgress(step);
    } else {
      ScreenSaveStatus::showScanProgress(step);
    }
  }

  std::function<bool(const MissingInclude&)> answerMissing;
  std::function<void(const ScanProgress&)> showProgress;
};

SaveResult saveHere();
SaveResult saveHere(SaveStatus& status);

// 0 when saveHere saved; otherwise 1, with the outcome and the reason in the test's log.
int saveHereStatus();
