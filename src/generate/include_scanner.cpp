#include "generate/include_scanner.h"

#include <algorithm>
#include <cstring>

#include "config/makefile_format.h"
#include "config/settings.h"
#include "generate/include_directives.h"
#include "generate/include_index.h"
#include "generate/include_lookup.h"
#include "generate/save_status.h"
#include "platform/letter_case.h"

ScanState scanState;

using LineText = FixedText<256>;  // one piece: at most 254 characters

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

// Lists an include file that exists and queues it for its own scan, or asks about one that does
// not: kept (N), it is listed all the same, for a file that a later step of the build makes, but
// not scanned; skipped (Y), nothing is listed.
static void followInclude(const IncludePlace& place) {
  ScanState& state = scanState;
  const char* path = place.path.c_str();
  if (!place.found) {
    showProgress(state.linesRead - 1, true);
    if (state.status->skipMissingFile(
            MissingInclude{path, state.currentName.c_str(), state.sourceName})) {
      return;
    }
  }
  state.output->text(path);
  state.output->text(" ");
  if (place.found) pushInclude(path, 0);
  if (countName(state.width, std::strlen(path), kRuleContinuationWidth)) {
    state.output->text(kRuleContinuation);
  }
}

// The index of the save, as the look for an include file asks it.
static bool includeFileFound(const char* path) {
  IncludeIndexScope scope;
  return scope.index().includeFileExists(path);
}

// True when the line held an include to follow; the step then ends. An empty name names no
// file, and one that fits no path no file the scan can read: such a directive is read past like
// any other line, as is one of a header already listed (or asked about) for this rule.
static bool followCLine(const char* line) {
  const char* text = cIncludeText(line);
  if (text == nullptr) return false;
  LineText name;
  extractIncludeName(text, name);
  if (name.empty() || name[0] == '<') return false;
  IncludePlace place;
  if (!findQuotedInclude(name.c_str(), scanState.currentName.c_str(), scanState.includeDirectories,
                         includeFileFound, place)) {
    return false;
  }
  HeaderIdentity identity;
  headerIdentity(place.path.c_str(), identity);
  if (isSeenHeader(identity.c_str())) return false;
  pushInclude(scanState.currentName.c_str(), scanState.linesRead);
  recordSeenHeader(identity.c_str());
  followInclude(place);
  return true;
}

// Assembler lines count in lower case; only a directive's name needs turning. An include is
// looked for beside a file named with a drive letter, otherwise from the start directory; an
// includelib by its name alone.
static bool followAsmLine(const char* line) {
  bool library = false;
  const char* text = asmIncludeText(line, library);
  if (text == nullptr) return false;
  LineText name;
  extractIncludeName(text, name);
  if (name.empty()) return false;
  lowerCase(name);
  pushInclude(scanState.currentName.c_str(), scanState.linesRead);
  IncludePlace place;
  if (!library) directoryPrefix(scanState.currentName.c_str(), place.path);
  if (place.path.append(name.c_str())) {
    place.found = includeFileFound(place.path.c_str());
    followInclude(place);
  }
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
      if (assembler ? followAsmLine(text) : followCLine(text)) {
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

// The C or C++ options of the build mode that the makefile is written for.
static const char* includeOptions(FileKind kind) {
  bool debug = settings.debug != 0;
  if (kind == KindCpp) return (debug ? settings.cpp_option_d : settings.cpp_option_r).c_str();
  return (debug ? settings.c_option_d : settings.c_option_r).c_str();
}

void writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                       TextOutput& output, SaveStatus& status) {
  ScanState& state = scanState;
  RuleHead head;
  state.width = formatRuleHead(head, objectName, sourceName);
  output.text(head.c_str());
  state.output = &output;
  state.status = &status;
  state.sourceName = sourceName;
  state.includeStack.count = 0;
  pushInclude(sourceName, 0);
  clearSeenHeaders();
  if (!isSourceKind(kind)) return;
  readIncludeDirectories(kind == KindAsm ? "" : includeOptions(kind), state.includeDirectories);
  IncludeIndexScope scope;  // for this rule, unless the save keeps one for all its rules
  void (*step)() = kind == KindAsm ? scanAsmStep : scanCStep;
  while (state.includeStack.count > 0 && output.error() == dos::kOk) step();
}

void resetIncludeScanner() { scanState = ScanState{}; }
