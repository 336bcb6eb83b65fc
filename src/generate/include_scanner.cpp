#include "generate/include_scanner.h"

#include <cstring>

#include "generate/include_directives.h"
#include "generate/scan_hooks.h"
#include "platform/letter_case.h"

ScanState scanState;
ScanHooks scanHooks;

using LineText = FixedText<256>;  // one read: at most 254 characters
using PathText = FixedText<256>;  // a directory prefix and an include name

bool pushInclude(const char* name, LineCount linesRead, int32_t offset) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == kIncludeStackSize) return false;
  if (std::strlen(name) > IncludeName::kCapacity) return false;  // too long to be opened
  for (int16_t i = 0; i < stack.count; ++i) {
    if (equalIgnoringCase(stack.entries[i].name.c_str(), name)) return false;
  }
  stack.entries[stack.count].name.assign(name);
  stack.entries[stack.count].linesRead = linesRead;
  stack.entries[stack.count].offset = offset;
  ++stack.count;
  return true;
}

bool popInclude(IncludeName& name, LineCount& linesRead, int32_t& offset) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == 0) return false;
  --stack.count;
  name.assign(stack.entries[stack.count].name.c_str());
  linesRead = stack.entries[stack.count].linesRead;
  offset = stack.entries[stack.count].offset;
  return true;
}

bool skipLines(dos::File& file, LineCount count) {
  LineText line;
  for (LineCount i = 0; i < count; ++i) {
    if (dos::readLine(file, line) <= 0) return true;
  }
  return false;
}

static bool isSeenHeader(const char* name) {
  const SeenHeaders& seen = scanState.seenHeaders;
  for (int16_t i = 0; i < seen.count; ++i) {
    if (seen.names[i] == name) return true;
  }
  return false;
}

// Past 200 names, or for a name longer than an entry, the header is still followed but not
// recorded, so it may be listed again.
static void recordSeenHeader(const char* name) {
  SeenHeaders& seen = scanState.seenHeaders;
  if (seen.count == kSeenHeadersSize) return;
  if (!seen.names[seen.count].assign(name)) return;
  ++seen.count;
}

static ScanProgress progressNow(LineCount count, bool questionFollows) {
  const ScanState& state = scanState;
  return ScanProgress{state.sourceName, state.currentName.c_str(), count, state.assembler,
                      questionFollows};
}

static void showProgress(LineCount count) {
  if (scanHooks.showProgress != nullptr) scanHooks.showProgress(progressNow(count, false));
}

static bool skipMissingFile(const char* path) {
  const ScanState& state = scanState;
  if (scanHooks.showProgress != nullptr) {
    scanHooks.showProgress(progressNow(state.linesRead - 1, true));
  }
  return scanHooks.skipMissingFile(
      MissingInclude{path, state.currentName.c_str(), state.sourceName});
}

// Lists an include file that exists, or asks about one that does not, and queues it for its own
// scan unless the user skipped it.
static void followInclude(const char* path) {
  ScanState& state = scanState;
  if (dos::fileExists(path)) {
    state.output->print("%s ", path);
  } else if (skipMissingFile(path)) {
    return;
  }
  pushInclude(path, 0, 0);
  int16_t needed = static_cast<int16_t>(std::strlen(path) + 1);
  if (state.width + needed > 80) {
    state.output->text("&\n\t\t");
    state.width = 17;
  }
  state.width = static_cast<int16_t>(state.width + needed);
}

// Suspends the file being scanned after the line just read, to be resumed there.
static void suspendCurrentFile() {
  ScanState& state = scanState;
  int32_t offset = kUnknownOffset;
  // A position beyond what a DOS offset holds leaves the lines to be read again.
  if (dos::tell(state.file, offset) != dos::kOk) offset = kUnknownOffset;
  pushInclude(state.currentName.c_str(), state.linesRead, offset);
}

// The include's path: the name behind the directory prefix of the file being scanned. False
// when the two do not fit a path; such an include is passed over.
static bool includePath(PathText& path, const char* name) {
  directoryPrefix(scanState.currentName.c_str(), path);
  return path.append(name);
}

// True when the line held an include to follow; the step then ends.
static bool followCLine(const char* line) {
  const char* text = cIncludeText(line);
  if (text == nullptr) return false;
  LineText name;
  extractIncludeName(text, name);
  if (name[0] == '<' || isSeenHeader(name.c_str())) return false;
  suspendCurrentFile();
  recordSeenHeader(name.c_str());
  PathText path;
  if (includePath(path, name.c_str())) followInclude(path.c_str());
  return true;
}

// Assembler lines count in lower case; only a directive's name needs turning.
static bool followAsmLine(const char* line) {
  bool library = false;
  const char* text = asmIncludeText(line, library);
  if (text == nullptr) return false;
  LineText name;
  extractIncludeName(text, name);
  lowerCase(name);
  suspendCurrentFile();
  PathText path;
  bool fits = library ? path.assign(name.c_str()) : includePath(path, name.c_str());
  if (fits) followInclude(path.c_str());
  return true;
}

// Opens the file at its resume point: past the lines already read, found by their offset where
// it is known. False when the file ended before it.
static bool resumeCurrentFile(LineCount resumeAt, int32_t offset) {
  ScanState& state = scanState;
  if (offset == kUnknownOffset) return !skipLines(state.file, resumeAt);
  // A file that has become shorter meanwhile is at its end there, and dropped.
  return dos::seek(state.file, offset) == dos::kOk;
}

// One step: resume the file on top of the stack and read it up to the next include to follow.
static void scanStep(bool assembler) {
  ScanState& state = scanState;
  LineCount resumeAt = 0;
  int32_t offset = kUnknownOffset;
  if (!popInclude(state.currentName, resumeAt, offset)) return;
  upperCase(state.currentName);
  state.assembler = assembler;
  showProgress(resumeAt);
  state.linesRead = 0;
  if (dos::openRead(state.currentName.c_str(), state.file) != dos::kOk) return;
  if (resumeCurrentFile(resumeAt, offset)) {
    state.linesRead = resumeAt;
    LineText line;
    while (dos::readLine(state.file, line) > 0) {
      showProgress(state.linesRead);
      ++state.linesRead;
      if (assembler ? followAsmLine(line.c_str()) : followCLine(line.c_str())) break;
    }
  }
  dos::close(state.file);
}

void scanCStep() { scanStep(false); }

void scanAsmStep() { scanStep(true); }

void writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                       TextOutput& output) {
  ScanState& state = scanState;
  output.print("%-13s : %s ", objectName, sourceName);
  std::size_t objectWidth = std::strlen(objectName);
  state.width =
      static_cast<int16_t>((objectWidth < 13 ? 13 : objectWidth) + 3 + std::strlen(sourceName) + 1);
  state.output = &output;
  state.sourceName = sourceName;
  state.includeStack.count = 0;
  pushInclude(sourceName, 0, 0);
  state.seenHeaders.count = 0;
  if (kind != KindC && kind != KindCpp && kind != KindAsm) return;
  void (*step)() = kind == KindAsm ? scanAsmStep : scanCStep;
  while (state.includeStack.count > 0 && output.error() == dos::kOk) step();
}
