#include "generate/include_scanner.h"

#include <algorithm>
#include <cstring>

#include "generate/include_directives.h"
#include "generate/include_index.h"
#include "generate/save_status.h"
#include "platform/letter_case.h"

ScanState scanState;

using LineText = FixedText<256>;  // one piece: at most 254 characters
using PathText = FixedText<256>;  // a directory prefix and an include name

bool pushInclude(const char* name, LineCount linesRead) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == kIncludeStackSize) return false;
  if (std::strlen(name) > IncludeName::kCapacity) return false;  // too long to be opened
  for (int16_t i = 0; i < stack.count; ++i) {
    if (equalIgnoringCase(stack.entries[i].name.c_str(), name)) return false;
  }
  stack.entries[stack.count].name.assign(name);
  stack.entries[stack.count].linesRead = linesRead;
  ++stack.count;
  return true;
}

bool popInclude(IncludeName& name, LineCount& linesRead) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == 0) return false;
  --stack.count;
  name.assign(stack.entries[stack.count].name.c_str());
  linesRead = stack.entries[stack.count].linesRead;
  return true;
}

void clearSeenHeaders() {
  SeenHeaders& seen = scanState.seenHeaders;
  seen.count = 0;
  std::fill(std::begin(seen.slots), std::end(seen.slots), static_cast<int16_t>(-1));
}

// The slot that holds name, or the empty one where it would go.
static int16_t seenSlot(const char* name) {
  const SeenHeaders& seen = scanState.seenHeaders;
  uint32_t hash = 2166136261u;
  for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
  // Fewer than half the slots are ever taken, so an empty one is always found.
  for (uint32_t slot = hash % kSeenHeaderSlots;; slot = (slot + 1) % kSeenHeaderSlots) {
    int16_t place = seen.slots[slot];
    if (place < 0 || seen.names[place] == name) return static_cast<int16_t>(slot);
  }
}

static bool isSeenHeader(const char* name) {
  return scanState.seenHeaders.slots[seenSlot(name)] >= 0;
}

// Past 200 names, or for a name longer than an entry, the header is still followed but not
// recorded, so it may be listed again.
static void recordSeenHeader(const char* name) {
  SeenHeaders& seen = scanState.seenHeaders;
  if (seen.count == kSeenHeadersSize) return;
  if (!seen.names[seen.count].assign(name)) return;
  seen.slots[seenSlot(name)] = seen.count;
  ++seen.count;
}

static void showProgress(LineCount count, bool questionFollows) {
  const ScanState& state = scanState;
  state.status->showScanProgress(ScanProgress{state.sourceName, state.currentName.c_str(), count,
                                              state.assembler, questionFollows});
}

// Lists an include file that exists, or asks about one that does not, and queues it for its own
// scan unless the user skipped it.
static void followInclude(IncludeIndex& index, const char* path) {
  ScanState& state = scanState;
  if (index.includeFileExists(path)) {
    state.output->text(path);
    state.output->text(" ");
  } else {
    showProgress(state.linesRead - 1, true);
    if (state.status->skipMissingFile(
            MissingInclude{path, state.currentName.c_str(), state.sourceName})) {
      return;
    }
  }
  pushInclude(path, 0);
  int16_t needed = static_cast<int16_t>(std::strlen(path) + 1);
  if (state.width + needed > 80) {
    state.output->text("&\n\t\t");
    state.width = 17;
  }
  state.width = static_cast<int16_t>(state.width + needed);
}

// The include's path: the name behind the directory prefix of the file being scanned. False
// when the two do not fit a path; such an include is passed over.
static bool includePath(PathText& path, const char* name) {
  directoryPrefix(scanState.currentName.c_str(), path);
  return path.append(name);
}

// True when the line held an include to follow; the step then ends. An empty name names no
// file: such a directive is read past like any other line.
static bool followCLine(IncludeIndex& index, const char* line) {
  const char* text = cIncludeText(line);
  if (text == nullptr) return false;
  LineText name;
  extractIncludeName(text, name);
  if (name.empty() || name[0] == '<' || isSeenHeader(name.c_str())) return false;
  pushInclude(scanState.currentName.c_str(), scanState.linesRead);
  recordSeenHeader(name.c_str());
  PathText path;
  if (includePath(path, name.c_str())) followInclude(index, path.c_str());
  return true;
}

// Assembler lines count in lower case; only a directive's name needs turning.
static bool followAsmLine(IncludeIndex& index, const char* line) {
  bool library = false;
  const char* text = asmIncludeText(line, library);
  if (text == nullptr) return false;
  LineText name;
  extractIncludeName(text, name);
  if (name.empty()) return false;
  lowerCase(name);
  pushInclude(scanState.currentName.c_str(), scanState.linesRead);
  PathText path;
  bool fits = library ? path.assign(name.c_str()) : includePath(path, name.c_str());
  if (fits) followInclude(index, path.c_str());
  return true;
}

// One step: resume the file on top of the stack after the lines already read, and go on to the
// next include to follow or to the file's end.
static void scanStep(bool assembler) {
  ScanState& state = scanState;
  LineCount resumeAt = 0;
  if (!popInclude(state.currentName, resumeAt)) return;
  upperCase(state.currentName);
  state.assembler = assembler;
  state.linesRead = resumeAt;
  showProgress(resumeAt, false);
  IncludeIndexScope scope;  // the save's, or one for this step alone
  IncludeIndex& index = scope.index();
  IndexedFile* file = index.file(state.currentName.c_str());
  if (file == nullptr) return;  // dropped without a message
  const char* name = state.currentName.c_str();
  auto next = std::upper_bound(
      file->directives.begin(), file->directives.end(), resumeAt,
      [](LineCount line, const DirectiveLine& directive) { return line < directive.line; });
  std::size_t at = static_cast<std::size_t>(next - file->directives.begin());
  for (;;) {
    while (at < file->directives.size()) {
      const DirectiveLine& directive = file->directives[at++];
      if (directive.line <= resumeAt) continue;  // cut just now, but read before
      state.linesRead = directive.line;
      const char* text = directive.text.c_str();
      if (assembler ? followAsmLine(index, text) : followCLine(index, text)) {
        showProgress(directive.line - 1, false);
        return;
      }
    }
    if (file->complete) break;
    // Every line cut so far has been read past: the scan is that far while the file is read on.
    if (file->lines > resumeAt) showProgress(file->lines - 1, false);
    index.indexMore(*file, name);
  }
  // A file shorter than its resume point (changed meanwhile) ends there.
  if (file->lines > resumeAt) {
    state.linesRead = file->lines;
    showProgress(file->lines - 1, false);
  }
}

void scanCStep() { scanStep(false); }

void scanAsmStep() { scanStep(true); }

void writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                       TextOutput& output, SaveStatus& status) {
  ScanState& state = scanState;
  output.print("%-13s : %s ", objectName, sourceName);
  std::size_t objectWidth = std::strlen(objectName);
  state.width =
      static_cast<int16_t>((objectWidth < 13 ? 13 : objectWidth) + 3 + std::strlen(sourceName) + 1);
  state.output = &output;
  state.status = &status;
  state.sourceName = sourceName;
  state.includeStack.count = 0;
  pushInclude(sourceName, 0);
  clearSeenHeaders();
  if (!isSourceKind(kind)) return;
  IncludeIndexScope scope;  // for this rule, unless the save keeps one for all its rules
  void (*step)() = kind == KindAsm ? scanAsmStep : scanCStep;
  while (state.includeStack.count > 0 && output.error() == dos::kOk) step();
}

void resetIncludeScanner() { scanState = ScanState{}; }
