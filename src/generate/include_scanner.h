#pragma once
// The include dependency scan that fills one dependency rule per source: depth first, with at
// most one source file open, suspended files resumed from a stack.

#include <cstdint>

#include "generate/text_output.h"
#include "platform/dos.h"
#include "project/program_list.h"

constexpr int16_t kIncludeStackSize = 30;
constexpr int16_t kSeenHeadersSize = 200;

using IncludeName = FixedText<128>;

// Line counts are 32 bits wide: a generated source may well have more than 32,767 lines, and a
// count that wrapped round would resume such a file from its start again and again.
using LineCount = int32_t;

// A resume point without a known byte offset: the file is resumed by reading its lines again.
constexpr int32_t kUnknownOffset = -1;

struct IncludeEntry {
  IncludeName name;
  LineCount linesRead = 0;  // lines read when the file was suspended; 0 for a file not yet scanned
  // Where those lines end, so that a resumed file is not read again from its start.
  int32_t offset = kUnknownOffset;
};

struct IncludeStack {
  IncludeEntry entries[kIncludeStackSize];
  int16_t count = 0;
};

struct SeenHeaders {
  FixedText<127> names[kSeenHeadersSize];
  int16_t count = 0;
};

struct ScanState {
  TextOutput* output = nullptr;  // the makefile being written
  int16_t width = 0;             // of the rule's current line, for the wrapping
  IncludeStack includeStack;
  SeenHeaders seenHeaders;  // C and C++ rules only
  IncludeName currentName;
  const char* sourceName = "";  // of the rule, for the progress and the question
  bool assembler = false;
  LineCount linesRead = 0;
  dos::File file;  // the one file open for the scan
};

extern ScanState scanState;

// Writes the rule's head and the names that the source includes, and leaves the line open.
void writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                       TextOutput& output);

void scanCStep();
void scanAsmStep();
// False when the stack is full or a name equal to this one (in any case) is on it.
bool pushInclude(const char* name, LineCount linesRead, int32_t offset);
// False when the stack is empty.
bool popInclude(IncludeName& name, LineCount& linesRead, int32_t& offset);
// Reads count lines of a freshly opened file; true when its end came first.
bool skipLines(dos::File& file, LineCount count);
// The prompt for an include file that does not exist: true to skip it (Y), false to keep it (N).
bool askSkipFile(const char* path);
