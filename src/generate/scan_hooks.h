#pragma once
// Where the include scan meets the user: the question about an include file that does not exist,
// and the display of the scan's progress. Both go to the screen unless replaced, as a save
// without a terminal does.

#include <cstdint>

struct MissingInclude {
  const char* path;        // as the rule would list it
  const char* includedBy;  // the file whose directive names it, upper case
  const char* sourceName;  // the rule's source, as the rule lists it
};

struct ScanProgress {
  const char* sourceName;  // the rule's source, as the rule lists it
  const char* name;        // the file being scanned, upper case
  int32_t count;           // its lines read: the resume count at the start of a step
  bool assembler;
  bool questionFollows;  // a question about a missing file comes next: show it now
};

// The prompt on the screen (skip_prompt.cpp): true to skip the file (Y), false to keep it (N).
bool askSkipFileOnScreen(const MissingInclude& missing);
// The progress row of the save's window (scan_progress.cpp), drawn once a clock tick (or when a
// question follows) and then shown.
void showScanProgressOnScreen(const ScanProgress& progress);

struct ScanHooks {
  // True to skip the missing file (nothing listed, nothing scanned), false to keep it;
  // nullptr skips every one without a question.
  bool (*skipMissingFile)(const MissingInclude& missing) = askSkipFileOnScreen;
  // Offered at every step of the scan and while a long file is read; nullptr shows nothing.
  void (*showProgress)(const ScanProgress& progress) = showScanProgressOnScreen;
};

// In force for every scan; `scanHooks = ScanHooks()` puts the screen back.
extern ScanHooks scanHooks;
