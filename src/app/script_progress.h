#pragma once
// What a save or check without a screen tells as it goes: one progress line on stderr, updated
// in place, when stderr is a terminal; a warning for each include file that is not found.
// Nothing is drawn or sounded.

#include <cstdint>
#include <string>

#include "generate/save_status.h"
#include "platform/fixed_text.h"

// "trelvan: 2 of 12 sources done, now GFX.CPP", cut to fit a terminal of the given width
// without wrapping (a wrapped line could not be overwritten in place).
std::string progressLineText(int32_t done, int32_t total, const char* source, int columns);

class ScriptSaveStatus : public SaveStatus {
 public:
  // force: replace a makefile that the tool did not write.
  explicit ScriptSaveStatus(bool force);

  bool mayReplaceMakefile(const char* makefileName) override;
  void stepStarted(SaveStep step) override;
  // Clears the progress line, if one is shown: what is written next has the line to itself.
  void stepFinished(SaveStep step) override;
  // A warning instead of the question; the scan goes on as after Y.
  bool skipMissingFile(const MissingInclude& missing) override;
  // The progress line, drawn again for each rule.
  void showScanProgress(const ScanProgress& progress) override;

 private:
  void drawLine(const std::string& text);
  void clearLine();

  bool force_;
  int columns_ = 0;  // of the terminal on stderr; 0: no line is drawn
  FixedText<128> source_;
  int32_t done_ = -1;  // rules finished before the current one
  std::size_t shownLength_ = 0;
};
