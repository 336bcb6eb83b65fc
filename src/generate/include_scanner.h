#pragma once
// The include dependency scan that fills one dependency rule per source: depth first, suspended
// files resumed from a stack. Each step replays its file from the save's index (see
// include_index.h), so a file is read once per save however often the rules reach it; a quoted C
// or C++ include is looked for as include_lookup.h says.

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/file_kinds.h"
#include "generate/include_lookup.h"
#include "generate/save_status.h"
#include "generate/text_output.h"

constexpr int16_t kIncludeStackSize = 30;

using IncludeName = FixedText<128>;

// Line counts are 64 bits wide: a generated source may well have more than 32,767 lines, a
// file past 2 GiB more than 2^31, and a count that wrapped round would resume such a file from
// its start again and again.
using LineCount = int64_t;

struct IndexedFile;

struct IncludeEntry {
  IncludeName name;  // in capitals
  uint32_t length = 0;
  uint32_t key = 0;  // nameHash of the name: most names that differ are told apart by it
  // A bit of each key from the stack's bottom to this entry (keyBit): a name whose bit is not
  // among those of the top entry is not on the stack, and is not compared with each entry.
  uint64_t keyBits = 0;
  LineCount linesRead = 0;  // lines read when the file was suspended; 0 for a file not yet scanned
  // The file as the index of serial fileIndex holds it, once known, so that a step does not look
  // its name up again; and where among its directives the scan goes on (kNotKnown: found by the
  // lines read).
  static constexpr std::size_t kNotKnown = SIZE_MAX;
  IndexedFile* file = nullptr;
  uint64_t fileIndex = 0;
  std::size_t nextDirective = kNotKnown;
};

struct IncludeStack {
  IncludeEntry entries[kIncludeStackSize];
  int16_t count = 0;
};

struct ScanState {
  TextOutput* output = nullptr;  // the makefile being written
  // The rule's text not yet handed to output: it goes there whole before a question and at the
  // rule's end, so that a failed write still stops the scan before it asks anything more.
  std::string rule;
  SaveStatus* status = nullptr;  // of the save: the progress and the questions go there
  int16_t width = 0;             // of the rule's current line, for the wrapping
  IncludeStack includeStack;
  // Of the options of the rule's kind in the build mode saved; none for assembler. The index
  // numbers each set (directoriesNumber, for the index of serial directoriesIndex), so that a
  // directive resolved once serves every rule that looks in the same directories.
  IncludeDirectories includeDirectories;
  uint64_t directoriesIndex = 0;
  int32_t directoriesNumber = -1;
  int32_t foundTarget = -1;  // of the index: the include file the last look found
  // What the progress offers tell, filled in as the rule and the step begin (so that an offer
  // sets only its count): the rule's source, as the rule lists it, for the progress and the
  // question; the step's file, in capitals: the name of the entry it came off the stack from,
  // which the step leaves in place (the file goes back there when it is suspended); whether
  // the scan is an assembler one.
  ScanProgress progress{"", "", 0, false, false};
  IndexedFile* currentFile = nullptr;  // as the index of serial currentIndex holds it
  uint64_t currentIndex = 0;
  std::size_t nextDirective = 0;  // of currentFile: the one after the line read last
  LineCount linesRead = 0;
};

extern ScanState scanState;
// No scan under way (its file let go).
void resetIncludeScanner();

// Writes the rule's head and the names that the source includes, and leaves the line open; the
// progress and the questions about missing files go to status. Within an IncludeIndexScope the
// files read are kept for the rules that follow.
void writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                       TextOutput& output, SaveStatus& status);

// One step of the scan under way, with the status of scanState.
void scanCStep();
void scanAsmStep();
// False when the stack is full or a name equal to this one (in any case) is on it. The name is
// kept in capitals.
bool pushInclude(const char* name, LineCount linesRead);
// False when the stack is empty; the name comes back in capitals.
bool popInclude(IncludeName& name, LineCount& linesRead);