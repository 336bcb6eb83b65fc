#pragma once
// Where a save meets the user, handed in by its caller: the question before a makefile that this
// tool did not write is replaced, the steps of writing (each under its own caption), the
// question about an include file that does not exist, and the include scan's progress. The save
// itself draws nothing and asks nothing; the screen and a run without a terminal each hand in
// their own.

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

enum SaveStep : int16_t {
  WritingProgramList = 0,  // the makefile, with the include scan, and the linker command file
  WritingBatchFile = 1,
};

class SaveStatus {
 public:
  virtual ~SaveStatus() = default;

  // Before an existing makefile that this tool did not write is replaced, given its name: true
  // to replace it.
  virtual bool mayReplaceMakefile(const char* makefileName) = 0;
  // Around each step; the scan's progress and questions come between the two.
  virtual void stepStarted(SaveStep step) = 0;
  virtual void stepFinished(SaveStep step) = 0;
  // True to skip the missing file (nothing listed, nothing scanned), false to keep it.
  virtual bool skipMissingFile(const MissingInclude& missing) = 0;
  // Offered at every step of the scan and while a long file is read.
  virtual void showScanProgress(const ScanProgress& progress) = 0;
};
